#include "engine/ProgramRun.h"

#include <exception>

#include "base/Component.h"
#include "base/Exceptions.h"
#include "base/ProjectReader.h"
#include "engine/CommandLine.h"
#include "engine/ExitStatus.h"
#include "engine/Install.h"
#include "engine/ProjectClasses.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/MessageDialogs.h"
#include "platform/StandardError.h"

namespace engine {

namespace {

// The installer's own error says what is wrong; the reader's wrapping adds only a place in a
// text the user never sees.
std::string ReportedText(const std::exception& error) {
  if (std::exception_ptr own = TakeInstallerLoadError()) {
    try {
      std::rethrow_exception(own);
    } catch (const std::exception& installerError) {
      return installerError.what();
    }
  }
  return error.what();
}

}  // namespace

forms::TForm* CreateMainWindow(const std::string& projectText) {
  base::TComponent* root = base::ReadComponents(projectText, &forms::Application());
  auto* form = dynamic_cast<forms::TForm*>(root);
  if (form == nullptr) {
    delete root;
    throw base::EReadError("The setup project's main window is not a form");
  }
  forms::Application().AdoptForm(form);
  return form;
}

int RunSetupProgram(const std::function<std::string()>& projectText) {
  try {
    RegisterProjectClasses();
    CreateMainWindow(projectText());
  } catch (const std::exception& error) {
    if (AsksUnattended(ProgramArguments())) {
      platform::WriteStandardError(ReportedText(error));
    } else {
      forms::ShowErrorBox(ReportedText(error));
    }
    return kExitFailed;
  }
  if (TCustomInstall* install = CurrentInstaller()) install->StartUnattendedRun();
  forms::Application().Run();
  // The installer goes with the window; its cleanup batch starts now that nothing runs.
  forms::Application().DestroyComponents();
  return ProgramExitStatus();
}

}  // namespace engine
