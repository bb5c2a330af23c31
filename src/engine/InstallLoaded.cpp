// The installer once the project is loaded: the command line, the run mode, the hook on the main
// window's first activation, and the build mode's BUILD.INF.
#include "base/WindowsApi.h"

#include <utility>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/StringList.h"
#include "base/Strings.h"
#include "engine/CarriedLogins.h"
#include "engine/ExitStatus.h"
#include "engine/Install.h"
#include "engine/InstallRecords.h"
#include "engine/InstallRights.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "model/InstallRecord.h"
#include "platform/StandardError.h"
#include "platform/SystemFolders.h"

namespace engine {

namespace {

std::exception_ptr& InstallerLoadError() {
  static std::exception_ptr error;
  return error;
}

std::string ReadTextFile(const std::string& fileName) {
  base::TFileStream file(fileName, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyWrite);
  std::string text(static_cast<size_t>(file.Size()), '\0');
  text.resize(file.Read(text.data(), text.size()));
  return text;
}

}  // namespace

std::exception_ptr TakeInstallerLoadError() {
  return std::exchange(InstallerLoadError(), nullptr);
}

void TCustomInstall::ParseCommandLine() {
  switches_ = ParseSwitches(ProgramArguments());
}

void TCustomInstall::Loaded() {
  model::TFileContainer::Loaded();
  try {
    ParseCommandLine();
    if (switches_.Has(TSwitch::swDebug) &&
        (!switches_.Has(TSwitch::swSource) || base::Trim(switches_.Value(TSwitch::swSource)).empty())) {
      throw base::IEInstall(
          "You forgot to pass in the build directory. In Run | Parameters, follow this format: -d \"-sC:\\My "
          "Build\"");
    }
    sourceDir_ = switches_.Has(TSwitch::swSource)
                     ? switches_.Value(TSwitch::swSource)
                     : base::RemoveBackslash(base::ExtractFilePath(platform::ProgramFilePath()));
    std::string key;
    FindInstallRecord(false, key);
    model::SetInstallRecordKey(key);
    if (std::optional<std::string> localCopy = RecordedLocalFile()) SetLocalFile(*localCopy);
    ChooseMainWindow();
    SelectStartingInstallType();
    ChooseRunMode();
  } catch (...) {
    InstallerLoadError() = std::current_exception();
    throw;
  }
}

void TCustomInstall::ChooseMainWindow() {
  mainWindow_ = forms::Application().MainForm();
  if (mainWindow_ == nullptr) mainWindow_ = dynamic_cast<forms::TForm*>(Owner());
  if (mainWindow_ == nullptr && runAutomatic_) {
    throw base::IEInstall(
        "Application.MainForm is undefined and the TInstall is not on a form. Therefore, therefore the "
        "TInstall "
        "can't run the installation automatically");
  }
  if (mainWindow_ != nullptr) mainWindow_->FreeNotification(this);
}

void TCustomInstall::SelectStartingInstallType() {
  using model::TInstallType;
  SelectInstallType(TInstallType::itAlways);
  for (TInstallType type :
       {TInstallType::itDefault, TInstallType::itCompact, TInstallType::itFull, TInstallType::itCustom}) {
    if (InstallTypes().Contains(type)) {
      SelectInstallType(type);
      break;
    }
  }
}

void TCustomInstall::ChooseRunMode() {
  // Unattended, whatever the mode, no window appears, the main window neither.
  if (Unattended()) forms::Application().SetShowMainForm(false);
  if (switches_.Has(TSwitch::swBuild)) {
    BuildFromBuildInf();
    return;
  }
  if (switches_.Has(TSwitch::swFloppies)) {
    TransferToFloppies("a:");
    return;
  }
  if (switches_.Has(TSwitch::swUninstall)) {
    // Its own window asks; the installer's main window and backdrop stay hidden.
    forms::Application().SetShowMainForm(false);
    uninstallPending_ = true;
    return;
  }
  // The rest installs, into the machine's registry and directories. Without the rights for that
  // the writes would fail half-way, or land in the user's VirtualStore where nobody sees them: the
  // setup says so now, before the first page and before it writes anything.
  RequireInstallRights();
  if (switches_.Has(TSwitch::swReboot)) {
    ContinueAfterReboot();
  } else if (mainWindow_ != nullptr && Unattended()) {
    // Nobody could start a run that waits for its host.
    if (!runAutomatic_) {
      throw base::IEInstall(
          "This setup starts its installation only when asked to, so it cannot install unattended");
    }
    unattendedRunPending_ = true;
  } else if (mainWindow_ != nullptr) {
    HookActivation();
    if (hideMainForm_)
      mainWindow_->SetBounds(-2 * mainWindow_->Width(), -2 * mainWindow_->Height(), mainWindow_->Width(),
                             mainWindow_->Height());
  }
}

void TCustomInstall::HookActivation() {
  savedActivationHandler_ = mainWindow_->OnActivate;
  activationHooked_ = true;
  mainWindow_->OnActivate = [this](base::TPersistent* sender) { MainWindowActivated(sender); };
}

void TCustomInstall::RestoreActivationHandler() {
  if (!activationHooked_) return;
  activationHooked_ = false;
  // Also an empty handler goes back: the window must not keep calling an installer that is gone.
  if (mainWindow_ != nullptr && !mainWindow_->IsDestroying())
    mainWindow_->OnActivate = savedActivationHandler_;
}

void TCustomInstall::MainWindowActivated(base::TPersistent* /*sender*/) {
  if (activated_) return;
  if (savedActivationHandler_) savedActivationHandler_(mainWindow_);
  activated_ = true;
  if (autoMaximizeWindow_) {
    mainWindow_->SetWindowState(forms::TWindowState::wsMaximized);
    mainWindow_->Repaint();
  }
  if (!runAutomatic_) return;
  if (Owner() == nullptr || !Owner()->IsDestroying()) RestoreActivationHandler();
  Process();
}

void TCustomInstall::BuildFromBuildInf() {
  try {
    // On the standard error stream: the author reads it in the console or the log of the build,
    // and an automated build is not held up by a box.
    if (Owner() != nullptr) {
      for (const std::string& warning : CarriedLoginWarnings(*Owner())) platform::WriteStandardError(warning);
    }
    const std::string programFile = platform::ProgramFilePath();
    const std::string buildInf = base::JoinPath(base::ExtractFilePath(programFile), "BUILD.INF");
    if (!base::FileExists(buildInf)) {
      throw base::IEInstall(
          "Need to have a BUILD.INF file in this directory with the first line specifying the build "
          "directory");
    }
    base::TStringList lines;
    lines.SetText(ReadTextFile(buildInf));
    if (lines.Count() == 0) {
      throw base::IEInstall("Must be 1 line in BUILD.INF. This line should specify the build directory");
    }
    Build(programFile, lines.Items().front(), true);
    SetProgramExitStatus(kExitSuccess);
  } catch (const std::exception& error) {
    ReportToUser(error.what());
    SetProgramExitStatus(kExitToolFailed);
  }
  forms::Application().Terminate();
}

}  // namespace engine
