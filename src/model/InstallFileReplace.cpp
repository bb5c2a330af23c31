#include <string>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "model/InstallFile.h"
#include "model/InstallFileSystem.h"
#include "model/InstallPass.h"
#include "model/Installer.h"
#include "model/ReplacementBatch.h"
#include "platform/DelayedMove.h"
#include "platform/IniFiles.h"
#include "platform/RunOnce.h"
#include "platform/ShortPath.h"
#include "platform/WindowsVersion.h"

namespace model {

namespace {

constexpr int kWindows95Family = 1;

// Where Windows will not schedule the move, a batch that RunOnce starts after the restart does
// it; the batch itself goes once the continuation has run.
void ScheduleBatchReplacement(IInstaller& installer, const std::string& oldPath, const std::string& newPath) {
  const std::string batchFile = WriteReplacementBatch(oldPath, newPath);
  installer.AddUnfinishedBusiness(batchFile, 1);
  platform::AddRunOnce(kReplacementBatchValue, ReplacementBatchCommand(batchFile), true);
}

}  // namespace

// Called for every file about to be written. A destination that can be replaced is left to the
// extraction, which replaces it once the new file is complete; one that is in use stays, the new
// file is written beside it and moved over it at the next restart.
void TCustomInstallFile::ReplaceInUse() {
  if (OnReplacing) OnReplacing(this);
  SendComponentCall(this, ccReplacing, this);
  SendInformationEvent(ieReplacing, this);
  doInstall_ = true;

  const std::string destination = DestinationFile();
  if (!DestinationExists(destination) || CanReplaceFile(destination)) return;

  replacedInUse_ = true;
  const std::string directory = base::AddBackslash(GetDestinationPath());
  const std::string name = DestinationName();
  std::string temporaryName;
  for (int n = 1;; ++n) {
    temporaryName = base::ChangeFileExt(name, "." + std::to_string(n));
    if (!base::FileExists(directory + temporaryName)) break;
  }
  nameInUse_ = name;
  SetDestName(temporaryName);

  std::string oldPath = platform::ShortPathName(destination);
  if (oldPath.empty()) oldPath = destination;
  const std::string newPath = base::ExtractFilePath(oldPath) + temporaryName;
  IInstaller* installer = CurrentInstall();
  // WININIT.INI is read only by the Windows 95 family: what counts is the system the program runs
  // on, not the version a compatibility setting makes it see.
  if (platform::SystemWindowsVersion() == kWindows95Family) {
    platform::WriteIniString("WININIT.INI", "Rename", oldPath, newPath);
    if (installer != nullptr) installer->SetReboot(true);
    return;
  }
  if (installer != nullptr) installer->SetReboot(true);
  try {
    platform::MoveFileAtRestart(DestinationFile(), destination);
  } catch (const base::Exception&) {
    if (installer != nullptr) ScheduleBatchReplacement(*installer, oldPath, newPath);
  }
}

}  // namespace model
