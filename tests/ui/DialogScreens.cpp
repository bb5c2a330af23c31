// dialogscreens: shows one window of the setup over a maximised main window, at the moment of
// the run that shows it, for the UI robot and the screenshot tests.
//
//   dialogscreens SCREEN
//     welcome, good, bad, reboot   the wizard of that moment
//     copy, download               the copy window in the middle of a file or of a download,
//                                  until Cancel
//     status                       the status window with "Reading file information...", until
//                                  the main window is closed
//     changedisk [PATH]            the prompt for disk 3 in the drive PATH (A:\ unless given)
//
// When the window is done it prints what the run would go on with ("result: ok", "result:
// abort", "reboot: yes", "path: ...") and ends.
#include "base/WindowsApi.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "DialogTestSupport.h"
#include "DialogTestTables.h"
#include "archive/ArchiveComponent.h"
#include "base/Exceptions.h"
#include "base/Unicode.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/Registration.h"
#include "model/InstallFile.h"
#include "model/Parameters.h"
#include "ui/ChangeDiskForm.h"
#include "ui/CopyFileForm.h"
#include "ui/DialogManager.h"
#include "ui/DialogPictures.h"
#include "ui/InstallResultPages.h"
#include "ui/InstallStatusDlg.h"
#include "ui/RebootForm.h"
#include "ui/Registration.h"
#include "ui/WelcomeForm.h"

namespace {

void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The setup project of the demonstration: an installer, the six managers, and the dialog
// components of the shipped project plus a change-disk prompt.
struct TScreensProject {
  TScreensProject() {
    project.Installer().themeBitmap = ui::InstallSidePicture();
    const ui::TManagerType types[] = {
        ui::TManagerType::dmBeforeInstall,   ui::TManagerType::dmAfterGoodInstall,
        ui::TManagerType::dmAfterBadInstall, ui::TManagerType::dmDuringCopyFiles,
        ui::TManagerType::dmChangeDisk,      ui::TManagerType::dmReboot};
    for (ui::TManagerType type : types) {
      auto* manager =
          project.Add<ui::TDialogManager>("DialogManager" + std::to_string(static_cast<int>(type)));
      manager->SetManagerType(type);
    }
    Place<ui::TWelcomeDlg>("WelcomeDlg", ui::TManagerType::dmBeforeInstall);
    Place<ui::TGoodInstallationDlg>("GoodInstallationDlg", ui::TManagerType::dmAfterGoodInstall);
    Place<ui::TBadInstallationDlg>("BadInstallationDlg", ui::TManagerType::dmAfterBadInstall);
    Place<ui::TRebootDlg>("RebootDlg", ui::TManagerType::dmReboot);
    Place<ui::TCopyFileDlg>("CopyFileDlg", ui::TManagerType::dmDuringCopyFiles);
    project.Add<ui::TInstallStatusDlg>("InstallStatusDlg");
    project.Add<ui::TChangeDiskDlg>("ChangeDiskDlg");
  }

  template <class T>
  void Place(const std::string& name, ui::TManagerType type) {
    project.Add<T>(name)->SetDialogManager(ui::FindDialogManager(type));
  }

  void Send(int32_t call, base::TPersistent* po = nullptr) {
    project.Installer().SendComponentCall(&project.Installer(), call, po);
  }

  std::unique_ptr<ui::TTranslator> translator = dialogtest::MakeDialogTranslator();
  dialogtest::TDialogProject project;
};

void RunScreen(const std::string& screen, const std::string& argument, TScreensProject& setup) {
  forms::TApplication& application = forms::Application();
  if (screen == "welcome") {
    setup.Send(model::ccBeforeInstallDialogs);
  } else if (screen == "good") {
    setup.Send(model::ccAfterGoodInstallDialogs);
  } else if (screen == "bad") {
    setup.Send(model::ccAfterBadInstallDialogs);
  } else if (screen == "reboot") {
    setup.project.Installer().SetReboot(true);
    setup.Send(model::ccReboot);
    Print(std::string("reboot: ") + (setup.project.Installer().Reboot() ? "yes" : "no"));
  } else if (screen == "copy" || screen == "download") {
    model::TFileStatusParameter status;
    status.FileName = "IDAPI32.DLL";
    status.FilePercentDone = 45;
    status.TotalPercentDone = 30;
    setup.Send(model::ccFileStatus, &status);
    if (screen == "download") {
      model::TDownloadStatusParameter download;
      download.FileName = "files.2";
      download.PercentDone = 60;
      setup.Send(model::ccDownloadStatus, &download);
    }
    // The copying goes on until Cancel sets the abort flag.
    while (!archive::ArchiveComponent().Abort() && !application.Terminated()) application.HandleMessage();
    setup.Send(model::ccOperationDone);
    Print(archive::ArchiveComponent().Abort() ? "result: cancelled" : "result: closed");
    return;
  } else if (screen == "status") {
    setup.project.Installer().PushStatusMessage("Reading file information...");
    while (!application.Terminated()) application.HandleMessage();
    return;
  } else if (screen == "changedisk") {
    auto* file = setup.project.Add<model::TInstallFile>("BDEFile1");
    model::TDiskParameter disk;
    disk.DiskNumber = 3;
    disk.Path = argument.empty() ? "A:\\" : argument;
    model::TParameterList po{file, &disk};
    setup.Send(model::ccNewDisk, &po);
    Print("path: " + disk.Path);
  } else {
    throw std::runtime_error("unknown screen " + screen);
  }
  Print("result: ok");
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  if (__argc < 2) {
    Print("usage: dialogscreens SCREEN");
    return 2;
  }
  const std::string screen = base::Narrow(__wargv[1]);
  const std::string argument = __argc > 2 ? base::Narrow(__wargv[2]) : std::string();
  forms::TApplication& application = forms::Application();
  application.Initialize();
  forms::RegisterFormsClasses();
  ui::RegisterUiClasses();
  application.SetTitle("Установка BDE v.5.11");
  auto* main = application.CreateForm<forms::TForm>();
  main->SetCaption("Установка BDE v.5.11");
  main->SetColor(0x800000);  // dark blue (the colour is BGR)
  main->SetWindowState(forms::TWindowState::wsMaximized);
  TScreensProject setup;
  int exitCode = 0;
  bool started = false;
  main->OnActivate = [&](base::TPersistent*) {
    if (started) return;
    started = true;
    try {
      RunScreen(screen, argument, setup);
    } catch (const base::EAIUserAbort&) {
      Print("result: abort");
    } catch (const std::exception& error) {
      Print(std::string("error: ") + error.what());
      exitCode = 1;
    }
    application.Terminate();
  };
  application.Run();
  return exitCode;
}
