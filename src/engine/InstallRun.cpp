// The installation run: its steps from the installation record to the end of the program, the
// reading of the archive directory, and the good, bad and cancelled ends.
#include "base/WindowsApi.h"

#include "archive/ArchiveComponent.h"
#include "archive/VornCompress.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "engine/ExitStatus.h"
#include "engine/Install.h"
#include "engine/InstallRecords.h"
#include "engine/RemoteFileList.h"
#include "engine/SelfExtractTrailer.h"
#include "engine/WindowsRestart.h"
#include "forms/Application.h"
#include "forms/Form.h"
#include "forms/MessageDialogs.h"
#include "model/ArchiveCheck.h"
#include "model/InstallFile.h"
#include "model/InstallRecord.h"
#include "model/Registries.h"
#include "platform/ProgramStart.h"
#include "platform/StandardError.h"
#include "platform/TempFiles.h"
#include "ui/MainTranslator.h"

namespace engine {

namespace {

// The calls that open the run, in the order the dialogs expect them.
constexpr int32_t kStartSequence[] = {
    model::ccInitialized,
    model::ccStartup1,
    model::ccStartup2,
    model::ccWelcome,
    model::ccAfterWelcome,
    model::ccBeforeInstallDialogsPrepare,
    model::ccBeforeInstallDialogs,
};

bool IsDiskFullText(const std::string& text) {
  return base::SameTextAscii(text, "I/O error 112") || base::SameTextAscii(text, "The disk is full");
}

void TerminateApplication() {
  forms::Application().Terminate();
}

// Deletes a temporary file whatever happens to the work done with it.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(std::string path) : path_(std::move(path)) {}
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;
  ~TTemporaryFile() { base::DeleteFile(path_); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

void TCustomInstall::Process() {
  runStartTime_ = base::Now();
  model::SetRaiseRegistrationErrorsAtOnce(false);
  model::FailedRegistrations().Clear();
  unfinishedBusinessCount_ = 0;
  startCleanupBatch_ = false;
  inRun_ = true;
  if (useLoadingProgram_ && !switches_.Has(TSwitch::swSource)) {
    throw base::IEInstall(
        "The path of the loading program was not passed correctly. If you are running your install project "
        "in the "
        "IDE, then you need to add two command line parameters. In Run | Parameters | \"Run Parameters\", "
        "type "
        "in: -d \"-sBUILDPATH\" where BUILDPATH is the path into which you built the distributables. "
        "Example: -d "
        "\"-sC:\\My Build\".");
  }
  std::string key;
  FindInstallRecord(true, key);
  model::SetInstallRecordKey(key);
  OpenInstallationLog("install");
  ClearUnfinishedBusiness();
  // A run of this setup that was killed in the middle of a copy left its temporary file.
  model::RemoveRecordedTemporaryFile(key);
  if (switches_.Has(TSwitch::swSelfExtract)) {
    archive::ArchiveComponent().SetOffset(ReadSelfExtractTrailer(GetArchiveFilePath()).filesStart);
  }
  ReadArchiveInfo();
  if (OnAfterInitialized) OnAfterInitialized(this);
  for (int32_t call : kStartSequence) SendComponentCall(this, call, nullptr);

  model::TFileContainer::Process();

  model::TCustomInstallFileList& failed = model::FailedRegistrations();
  for (int i = 0; i < failed.Count(); ++i) failed.Items(i)->RegisterServer();
  RegisterUninstaller();
  if (unfinishedBusinessCount_ > 0 || reboot_) RegisterContinuation();
  const bool rebootAsked = reboot_;
  if (rebootAsked) SendComponentCall(this, model::ccReboot, nullptr);
  if (reboot_ && OnBeforeReboot) OnBeforeReboot(this, reboot_);
  if (reboot_) {
    StoreRecordLanguage(model::InstallRecordKey());
    // An unattended run leaves the restart to whoever started it, who learns of it from the
    // exit status; the continuation is registered already.
    if (!Unattended()) RebootWindows();
    TerminateApplication();
  }
  if (rebootAsked) {
    // The continuation after the restart sends the good end and removes the record.
    SetProgramExitStatus(kExitRestartPending);
    TerminateApplication();
    return;
  }
  FinishGoodInstall();
}

void TCustomInstall::StartUnattendedRun() {
  if (uninstallPending_) {
    // The uninstaller has no main window either: its own window asks, or nothing when unattended.
    uninstallPending_ = false;
    try {
      RunUninstall();
    } catch (const std::exception& error) {
      SetProgramExitStatus(kExitFailed);
      ReportError(error);
    }
    TerminateApplication();
    return;
  }
  if (!unattendedRunPending_) return;
  unattendedRunPending_ = false;
  activated_ = true;
  try {
    Process();
  } catch (...) {
    forms::Application().HandleException(this, std::current_exception());
  }
}

// The good end of a run, or of its continuation after a restart.
void TCustomInstall::FinishGoodInstall() {
  SetProgramExitStatus(kExitSuccess);
  NotifyGoodInstall();
  Cleanup();
  DeleteInstallRecord();
  if (runAutomatic_) Shutdown();
  RunFilesAfterInstall();
  inRun_ = false;
}

void TCustomInstall::ReadArchiveInfo() {
  if (archiveInfoRead_) return;
  if (OnBeforeReadArchiveInfo) OnBeforeReadArchiveInfo(this);
  SendComponentCall(this, model::ccBeforeReadArchiveInfo, nullptr);
  const forms::TCursor savedCursor =
      mainWindow_ != nullptr ? mainWindow_->Cursor() : forms::TCursor::crDefault;
  auto finish = [this, savedCursor] {
    if (mainWindow_ != nullptr) mainWindow_->SetCursor(savedCursor);
    PopStatusMessage();
  };
  if (mainWindow_ != nullptr) mainWindow_->SetCursor(forms::TCursor::crHourGlass);
  PushStatusMessage("Reading file information...");
  try {
    model::TFileContainer::ReadArchiveInfo();
    if (distributeType_ != model::TDistributeType::dtTraditional) FetchRemoteFileList();
  } catch (...) {
    finish();
    throw;
  }
  finish();
  archiveInfoRead_ = true;
  if (OnAfterReadArchiveInfo) OnAfterReadArchiveInfo(this);
  SendComponentCall(this, model::ccAfterReadArchiveInfo, nullptr);
}

void TCustomInstall::FetchRemoteFileList() {
  net::TCustomNetInstallLocation* location = GetNetLocation();
  if (location == nullptr) {
    throw base::IEInstall("There is no net location to read the remote list of files %s from",
                          {kRemoteFileListName});
  }
  const std::string listedName = base::JoinPath(NetArchiveFolder(), kRemoteFileListName);
  const std::optional<int64_t> expectedSize = model::ExpectedDownloadSize(listedName);
  const TTemporaryFile list(platform::UnusedTemporaryName(".lst"));
  location->Download(kRemoteFileListName, list.Path(), expectedSize);
  model::CheckDownload(list.Path(), listedName);
  ApplyRemoteFileList(engine::ReadRemoteFileList(list.Path()));
}

void TCustomInstall::NotifyGoodInstall() {
  if (OnBeforeNotifyGoodInstall) OnBeforeNotifyGoodInstall(this);
  SendComponentCall(this, model::ccGoodInstall, nullptr);
  SendComponentCall(this, model::ccAfterGoodInstallDialogs, nullptr);
  if (OnAfterNotifyGoodInstall) OnAfterNotifyGoodInstall(this);
}

void TCustomInstall::NotifyBadInstall() {
  if (OnBeforeNotifyBadInstall) OnBeforeNotifyBadInstall(this);
  SendComponentCall(this, model::ccBadInstall, nullptr);
  SendComponentCall(this, model::ccAfterBadInstallDialogs, nullptr);
  if (OnAfterNotifyBadInstall) OnAfterNotifyBadInstall(this);
}

bool TCustomInstall::Shutdown() {
  bool quitOut = true;
  if (OnBeforeShutdown) OnBeforeShutdown(this, quitOut);
  if (quitOut) TerminateApplication();
  return !quitOut;
}

bool TCustomInstall::DoUserAbort() {
  bool quitOut = true;
  if (OnUserAbort) OnUserAbort(this, quitOut);
  return quitOut;
}

void TCustomInstall::RunFilesAfterInstall() {
  model::TCustomInstallFileList& files = model::AllInstallFiles();
  for (int i = 0; i < files.Count(); ++i) {
    model::TCustomInstallFile* file = files.Items(i);
    if (!file->RunAfterInstall()) continue;
    bool defaultAction = true;
    if (OnBeforeRunFile) OnBeforeRunFile(this, file, defaultAction);
    if (!defaultAction) continue;
    // The installation is complete: a program that will not start is told, and the others
    // still run. The application may have been told to end already; the box still waits for
    // the user, and an unattended run keeps its good exit status.
    try {
      platform::StartProgram(file->DestinationFile(), "", platform::TWindowShow::wsShown);
    } catch (const std::exception& error) {
      const forms::TTerminationHold hold;
      ReportToUser(error.what());
    }
  }
}

void TCustomInstall::RebootWindows() {
  if (RequestWindowsRestart()) return;
  if (OnFailedReboot) {
    OnFailedReboot(this);
  } else {
    ReportToUser(ui::MainTranslateText("Could not reboot windows. Please manually reboot windows."));
  }
}

void TCustomInstall::HandleException(base::TComponent* /*sender*/, const std::exception& error) {
  if (!inRun_) {
    ReportError(error);
    return;
  }
  inRun_ = false;
  try {
    if (dynamic_cast<const base::EAIUserAbort*>(&error) != nullptr) {
      SetProgramExitStatus(kExitCancelled);
      NotifyBadInstall();
      Cleanup();
      DeleteInstallRecord();
      if (runAutomatic_) Shutdown();
    } else {
      // The record and the temporary files stay: a later start finds them.
      SetProgramExitStatus(kExitFailed);
      NotifyBadInstall();
      if (IsDiskFullText(error.what())) {
        ReportToUser("Нехватка места на диске");
      } else {
        ReportError(error);
      }
      Shutdown();
    }
  } catch (...) {
    if (runAutomatic_) TerminateApplication();
  }
}

void TCustomInstall::ReportToUser(const std::string& text) {
  if (Unattended()) {
    platform::WriteStandardError(text);
  } else {
    forms::ShowMessage(text);
  }
}

void TCustomInstall::ReportError(const std::exception& error) {
  if (Unattended()) {
    platform::WriteStandardError(error.what());
  } else {
    forms::Application().ShowException(error);
  }
}

}  // namespace engine
