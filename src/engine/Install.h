#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/NotifyEvent.h"
#include "base/StringList.h"
#include "engine/BuildInfo.h"
#include "engine/CommandLine.h"
#include "forms/Bitmap.h"
#include "model/FileContainer.h"
#include "model/Installer.h"
#include "platform/InstallInformation.h"

namespace forms {
class TForm;
}
namespace model {
class TCustomInstallFile;
class TSourceDigests;
}  // namespace model

namespace engine {

class TCustomInstall;

using TRebootWindowsEvent = std::function<void(TCustomInstall* install, bool& continueReboot)>;
using TUserAbortEvent = std::function<void(TCustomInstall* install, bool& quitOut)>;
using TCleanupEvent = std::function<void(TCustomInstall* install, bool& continueCleanup)>;
using TBeforeRunFileEvent =
    std::function<void(TCustomInstall* install, model::TCustomInstallFile* fileToRun, bool& defaultAction)>;

// The installer: the root file container of the install tree and the spine of the program. When
// the project has been loaded it reads the command line and chooses what the program does: build
// the distribution (-b), copy it to floppies (-f), continue an installation after a restart (-r)
// or, by default, run the installation on the first activation of the main window. There is at
// most one per process (model::CurrentInstall), and while it exists it is the application's
// exception handler, so that an error anywhere in the run ends in the bad-install path.
class TCustomInstall : public model::TFileContainer, public model::IInstaller {
 public:
  // Raises IEInstall for a second installer and for an owner that is not a form.
  explicit TCustomInstall(base::TComponent* owner);
  ~TCustomInstall() override;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Settings.
  bool AutoMaximizeWindow() const { return autoMaximizeWindow_; }
  virtual void SetAutoMaximizeWindow(bool value);
  bool HideMainForm() const { return hideMainForm_; }
  virtual void SetHideMainForm(bool value);
  bool UseLoadingProgram() const { return useLoadingProgram_; }
  virtual void SetUseLoadingProgram(bool value);
  model::TDistributeType DistributeType() const override { return distributeType_; }
  virtual void SetDistributeType(model::TDistributeType type);
  bool Reboot() const override { return reboot_; }
  void SetReboot(bool reboot) override { reboot_ = reboot; }
  bool RunAutomatic() const { return runAutomatic_; }
  void SetRunAutomatic(bool value) { runAutomatic_ = value; }
  // The list the engine group keeps its installation library in.
  base::TStringList* PresetupFiles() override { return &presetupFiles_; }
  // The list itself, which project text fills while loading.
  base::TStringList& PresetupFileList() { return presetupFiles_; }
  // Drops the lines that are blank after trimming, then copies the rest.
  virtual void SetPresetupFiles(const base::TStringList& files);
  std::vector<std::string> PresetupFileItems() const { return presetupFiles_.Items(); }
  void SetPresetupFileItems(const std::vector<std::string>& lines);
  // Appends fileName; with unique set, only when no line has the same file-name part.
  virtual void AddPresetupFile(const std::string& fileName, bool unique);
  TBuildInfo& BuildInfo() { return buildInfo_; }
  const TBuildInfo& BuildInfo() const { return buildInfo_; }
  virtual void SetBuildInfo(const TBuildInfo& info) { buildInfo_.Assign(info); }
  forms::TBitmap& DialogThemeBitmap() { return dialogThemeBitmap_; }
  std::vector<uint8_t> DialogThemeBitmapData() const override { return dialogThemeBitmap_.Data(); }
  virtual void SetDialogThemeBitmap(const forms::TBitmap& bitmap) { dialogThemeBitmap_.Assign(bitmap); }
  platform::TInstallInformation& Information() { return information_; }
  const platform::TInstallInformation& Information() const { return information_; }
  // Also the process's current net location; none resets DistributeType to dtTraditional.
  void SetNetLocation(net::TCustomNetInstallLocation* location) override;

  // The command line as parsed by Loaded, and the directory of the distribution.
  const TSwitches& Switches() const { return switches_; }
  std::string SourceDir() const override { return sourceDir_; }
  // The file the user started: with -e the installer's archive (the self-extracting setup),
  // else with UseLoadingProgram SourceDir joined with the second argument, else the program.
  std::string SetupPath();
  // The window the run starts on, chosen by Loaded.
  forms::TForm* MainWindow() const { return mainWindow_; }

  // model::IInstaller.
  model::TFileContainer& InstallerContainer() override { return *this; }
  bool InRun() const override { return inRun_; }
  std::optional<std::string> SelfExtractorName() const override;
  std::string ProductName() const override { return information_.ProductName(); }
  void AddUnfinishedBusiness(const std::string& name, int32_t kind) override;
  // -q: the run shows nothing and waits for no one; its messages go to the standard error stream.
  bool Unattended() const override { return switches_.Has(TSwitch::swQuiet); }

  // Events.
  base::TNotifyEvent OnAfterInitialized;
  base::TNotifyEvent OnBeforeReadArchiveInfo;
  base::TNotifyEvent OnAfterReadArchiveInfo;
  base::TNotifyEvent OnBeforeNotifyGoodInstall;
  base::TNotifyEvent OnAfterNotifyGoodInstall;
  base::TNotifyEvent OnBeforeNotifyBadInstall;
  base::TNotifyEvent OnAfterNotifyBadInstall;
  TRebootWindowsEvent OnBeforeReboot;
  base::TNotifyEvent OnFailedReboot;
  TUserAbortEvent OnBeforeShutdown;
  TUserAbortEvent OnUserAbort;
  TCleanupEvent OnBeforeCleanup;
  TBeforeRunFileEvent OnBeforeRunFile;

  // The run and its ends.
  void Process() override;
  // An unattended run has no window whose activation would start it: the program starts it
  // here, as its message loop is about to begin, with the errors that escape it handed to the
  // application as that loop would. Nothing unless Loaded chose such a run.
  void StartUnattendedRun();
  // Reads the archive directory once per process.
  void ReadArchiveInfo() override;
  virtual void NotifyGoodInstall();
  virtual void NotifyBadInstall();
  // Returns whether the program stays (a handler kept it from ending).
  bool Shutdown();
  // The dialogs' Cancel: true when the installation is to be given up.
  bool DoUserAbort() override;
  virtual void RunFilesAfterInstall();
  void RebootWindows();
  // The application's exception handler.
  virtual void HandleException(base::TComponent* sender, const std::exception& error);

  // Installation records and the restart.
  virtual void FindInstallRecord(bool create, std::string& key);
  virtual void DeleteInstallRecord();
  virtual std::vector<std::string> ReadUnfinishedBusiness();
  virtual void ClearUnfinishedBusiness();
  virtual void RegisterContinuation();
  // The -r mode: finishes what the restart left to do.
  void ContinueAfterReboot() override;
  virtual void Cleanup();
  // The cleanup batch written by Cleanup, started when the installer goes; "" before.
  const std::string& CleanupBatchPath() const { return cleanupBatchPath_; }
  bool CleanupBatchPending() const { return startCleanupBatch_; }

  // The installation log of the product (and the file -log names), appended to from here on
  // with a session line of kind.
  void OpenInstallationLog(const char* kind);
  // After the files: the uninstaller copied into the product's own folder and the product's
  // entry in the list of installed programs.
  void RegisterUninstaller();
  // The -u mode: removes what the installations of this product did, asking first unless
  // unattended; the outcome in the exit status.
  void RunUninstall();

  // The -b mode: builds from BUILD.INF beside the program; errors are shown as a message.
  void BuildFromBuildInf();
  // The whole build into buildDir: the setup program, the project's archives (and for net
  // distribution the remote file list), then, when selfExtracting, the self-extracting
  // "setup.exe". The installer's archive settings are the same afterwards, also after a failure.
  virtual void Build(const std::string& programFile, const std::string& buildDir, bool selfExtracting);
  // Puts the program the user starts into buildDir: with UseLoadingProgram the loading program
  // as "setup.exe" beside "setup.1", else programFile itself.
  virtual void PrepareSetupProgram(const std::string& buildDir, const std::string& programFile);
  // Writes "setup.1" in buildDir: programFile, then every presetup file.
  virtual void CreateSetupArchive(const std::string& buildDir, const std::string& programFile);
  // The container's compression, with the compress marks of every install file cleared first,
  // so that the marks afterwards tell what this compression wrote.
  void Compress(model::TCompressOptions options) override;
  // Writes "filelist.lst" into the net archive folder beside ArchiveFile: one record per install
  // file compressed since the marks were cleared.
  virtual void WriteFileList();
  // Adds to "setup.1" in buildDir the manifest of the archives that the build wrote outside
  // "setup.exe" (every archive the marked files went into but "setup.1" and, when filesInside,
  // filesArchive, which the self-extracting setup carries; and the remote file list when there is
  // one) and of the members of filesArchive, which a floppy set carries in volumes of their own,
  // so that the installer can check each before it installs from it. The members' digests come
  // from sourceDigests, which hashed the sources while the build compressed them.
  void AddArchiveManifest(const std::string& buildDir, const std::string& filesArchive, bool filesInside,
                          const std::optional<std::string>& fileList, model::TSourceDigests& sourceDigests);
  // The -f mode: copies the self-extracting setup onto disks in drive, asking for each next disk;
  // shows any error as a message, then ends the program.
  virtual void TransferToFloppies(const std::string& drive);

  void Loaded() override;

 protected:
  void Notification(base::TComponent* component, base::TOperation operation) override;
  virtual void ParseCommandLine();

 private:
  void ChooseMainWindow();
  void SelectStartingInstallType();
  void ChooseRunMode();
  void HookActivation();
  void MainWindowActivated(base::TPersistent* sender);
  void RestoreActivationHandler();
  void FetchRemoteFileList();
  // Has the cleanup batch delete the uninstaller's folder with the program in it once the
  // program has ended, and the folders above it that are left empty.
  void RemoveUninstallerFolder(const std::string& folder);
  void RunCleanupBatch();
  void ContinueEntry(const std::string& line);
  // Sends the good end, cleans up, removes the record and runs what follows the installation.
  void FinishGoodInstall();
  // A plain message for the user, or its line on the standard error stream when unattended.
  void ReportToUser(const std::string& text);
  // The standard error box, or the error's text on the standard error stream when unattended.
  void ReportError(const std::exception& error);

  bool activated_ = false;
  bool activationHooked_ = false;
  bool unattendedRunPending_ = false;
  bool uninstallPending_ = false;
  std::string cleanupBatchPath_;
  bool startCleanupBatch_ = false;
  int32_t unfinishedBusinessCount_ = 0;
  base::TNotifyEvent savedActivationHandler_;
  forms::TForm* mainWindow_ = nullptr;
  bool inRun_ = false;
  std::string sourceDir_;
  bool archiveInfoRead_ = false;
  base::TDateTime runStartTime_ = 0;

  bool autoMaximizeWindow_ = true;
  TBuildInfo buildInfo_;
  forms::TBitmap dialogThemeBitmap_;
  model::TDistributeType distributeType_ = model::TDistributeType::dtTraditional;
  bool hideMainForm_ = false;
  platform::TInstallInformation information_;
  base::TStringList presetupFiles_;
  bool reboot_ = false;
  bool runAutomatic_ = true;
  bool useLoadingProgram_ = true;

  TSwitches switches_;
};

// TCustomInstall with its settings published for project text.
class TInstall : public TCustomInstall {
 public:
  using TCustomInstall::TCustomInstall;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// The options of a build's compression for a distribution type.
model::TCompressOptions BuildCompressOptions(model::TDistributeType type);

// The installer of the process, or nullptr.
TCustomInstall* CurrentInstaller();

// An error raised by the installer's Loaded, before the project reader wrapped it with its place
// in the text: the program reports the installer's own error to the user. Taking it clears it.
std::exception_ptr TakeInstallerLoadError();

}  // namespace engine
