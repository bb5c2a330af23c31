// uninstallscreens: the uninstaller's window with the shipped setup project loaded (its main
// translator speaks Russian, its installer carries the side picture), page by page, for the UI
// robot and the screenshot test.
//
//   uninstallscreens SCENARIO [GATE]
//     restart GATE   Remove, a removal held at 3 of 8 items until the file GATE exists, then the
//                    completion with a restart needed and two kept files
//     plain          Remove, the whole removal, the plain completion
//     failure        Remove, a removal that stops at 2 of 8 items, the completion with its error
//
// It prints what AskToRemove returned ("ask: remove" or "ask: cancel") and, after the completion
// page, "completion: done".
#include "base/WindowsApi.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "base/Unicode.h"
#include "engine/CommandLine.h"
#include "engine/Install.h"
#include "engine/ProgramRun.h"
#include "engine/ProjectClasses.h"
#include "engine/ProjectResource.h"
#include "forms/Application.h"
#include "ui/UninstallWindow.h"

namespace {

void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

const std::vector<std::string> kItems = {
    "C:\\Program Files\\Borland\\Common Files\\BDE\\IDAPI32.DLL",
    "C:\\Program Files\\Borland\\Common Files\\BDE\\IDR20009.DLL",
    "C:\\Program Files\\Borland\\Common Files\\BDE\\BLW32.DLL",
    "C:\\Program Files\\Borland\\Common Files\\BDE\\IDAPI32.CFG",
    "C:\\Program Files\\Borland\\Common Files\\BDE\\BDEADMIN.EXE",
    "C:\\Program Files\\Borland\\Common Files\\BDE\\IDSQL32.DLL",
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Borland\\Database Engine",
    "C:\\Program Files\\Borland\\Common Files\\BDE",
};

bool Exists(const std::string& path) {
  return GetFileAttributesW(base::Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Lets the window paint and answer the robot until the test opens the gate.
void HoldUntil(const std::string& gate) {
  while (!Exists(gate)) {
    forms::Application().ProcessMessages();
    Sleep(50);
  }
}

int Run(const std::string& scenario, const std::string& gate) {
  // The name the uninstaller shows: the shipped project's display name.
  ui::TUninstallWindow window(engine::CurrentInstaller()->Information().ShownName());
  const bool remove = window.AskToRemove();
  Print(remove ? "ask: remove" : "ask: cancel");
  if (!remove) return 0;
  ui::TUninstallOutcome outcome;
  const int total = static_cast<int>(kItems.size());
  for (int done = 0; done < total; ++done) {
    window.ShowProgress(done, total, kItems[static_cast<size_t>(done)]);
    if (scenario == "restart" && done == 3) HoldUntil(gate);
    if (scenario == "failure" && done == 2) {
      outcome.failure =
          "C:\\Program Files\\Borland\\Common Files\\BDE\\BLW32.DLL could not be deleted: access denied";
      break;
    }
  }
  if (outcome.failure.empty()) window.ShowProgress(total, total, "");
  if (scenario == "restart") {
    outcome.restartNeeded = true;
    outcome.keptFiles = {"C:\\Program Files\\Borland\\Common Files\\BDE\\IDAPI32.CFG",
                         "C:\\Program Files\\Borland\\Common Files\\BDE\\IDR20009.DLL"};
  }
  window.ShowCompletion(outcome);
  Print("completion: done");
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  if (__argc < 2) {
    Print("usage: uninstallscreens restart GATE | plain | failure");
    return 2;
  }
  const std::string scenario = base::Narrow(__wargv[1]);
  const std::string gate = __argc > 2 ? base::Narrow(__wargv[2]) : std::string();
  if (scenario != "restart" && scenario != "plain" && scenario != "failure") {
    Print("unknown scenario " + scenario);
    return 2;
  }
  int exitCode = 1;
  try {
    forms::Application().Initialize();
    engine::RegisterProjectClasses();
    // The project is read as the program reads it when started plainly; its main window stays
    // hidden, as nothing runs the installation.
    engine::SetProgramArguments({});
    engine::CreateMainWindow(engine::LoadProjectResource());
    exitCode = Run(scenario, gate);
  } catch (const std::exception& error) {
    Print(std::string("error: ") + error.what());
  }
  forms::Application().DestroyComponents();
  return exitCode;
}
