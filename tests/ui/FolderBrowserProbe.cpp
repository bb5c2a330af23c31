// Opens the folder browser for the folder browser test and prints its outcome:
//   folder_browser_probe [--plain] FOLDER
// prints the system texts it uses ("caption: ...", "title: ..."), then "chosen: PATH", "cancelled"
// or "error: MESSAGE". --plain turns both extras (create button, path edit) off. Each modal form
// the browser shows (the name query) is printed as it opens: "query: CAPTION", then "query label:
// TEXT" for each of its labels, which the robot cannot read (they are painted, not windows).
#include "base/WindowsApi.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "base/Unicode.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/ModalLoopHook.h"
#include "ui/FolderDialogTexts.h"
#include "ui/OpenFolderDialog.h"

namespace {

void Print(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  forms::Application().Initialize();
  std::vector<std::string> arguments;
  for (int i = 1; i < __argc; ++i) arguments.push_back(base::Narrow(__wargv[i]));
  ui::TOpenFolderDialog dialog;
  for (const std::string& argument : arguments) {
    if (argument == "--plain") {
      dialog.SetShowCreateButton(false);
      dialog.SetShowPathEdit(false);
    } else {
      dialog.SetFolder(argument);
    }
  }
  Print("caption: " + ui::TOFDResourceStrings::CreateFolderCaption());
  Print("prompt: " + ui::TOFDResourceStrings::NewFolderPrompt());
  Print("title: " + ui::TOFDResourceStrings::BrowseTitle());
  forms::SetModalLoopHandler([](forms::TForm& form) {
    Print("query: " + form.Caption());
    for (int i = 0; i < form.ComponentCount(); ++i) {
      if (const auto* label = dynamic_cast<const forms::TLabel*>(form.Components(i)))
        Print("query label: " + label->Caption());
    }
  });
  try {
    Print(dialog.Execute() ? "chosen: " + dialog.Folder() : "cancelled");
  } catch (const std::exception& error) {
    Print(std::string("error: ") + error.what());
    return 1;
  }
  return 0;
}
