// The installer's side of the installation record: finding and deleting it, the unfinished
// business, the continuation after a restart, and the cleanup of the loading program's copy.
#include "base/WindowsApi.h"

#include <exception>

#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "engine/CleanupBatch.h"
#include "engine/Continuation.h"
#include "engine/ExitStatus.h"
#include "engine/Install.h"
#include "engine/InstallRecords.h"
#include "engine/UnfinishedEntry.h"
#include "model/InstallRecord.h"
#include "model/Registries.h"
#include "platform/BatchFile.h"
#include "platform/RunOnce.h"
#include "platform/SystemFolders.h"
#include "platform/TempFiles.h"
#include "platform/WindowsVersion.h"

namespace engine {

namespace {

// A version that cannot be read counts as 2, so a failed query still yields a usable cleanup plan
// instead of an exception at the end of a run.
int WindowsFamilyOrNt() {
  try {
    return platform::WindowsVersion();
  } catch (const std::exception&) {
    return 2;
  }
}

// A short write raises, and both callers set startCleanupBatch_ only after this returns, so a
// batch cut off half-way is not marked to be started.
void WriteBatchFile(const std::string& path, const std::vector<std::string>& lines) {
  const std::string text = platform::BatchFileBytes(lines);
  base::TFileStream file(path, base::TFileOpenMode::fmCreateNew, base::TFileShareMode::fmShareDenyWrite);
  if (file.Write(text.data(), text.size()) != text.size()) {
    throw base::EFileStreamError("Cannot write the cleanup batch file %s", {path});
  }
}

}  // namespace

// Leaves key empty when the program file cannot be read, when the registry refuses, or when no
// record matches and create is false. Even a mere lookup writes: a matching record gets
// runStartTime_ as its last run date and the program's current path.
void TCustomInstall::FindInstallRecord(bool create, std::string& key) {
  key.clear();
  const std::optional<TProgramIdentity> program = ReadProgramIdentity(platform::ProgramFilePath());
  if (!program) return;
  TRecordStamp stamp;
  stamp.lastRunDate = runStartTime_;
  // Stored only when a new record is created; a record that is found keeps the value it has.
  if (switches_.Has(TSwitch::swSelfExtract)) {
    stamp.selfExtract =
        base::JoinPath(switches_.Value(TSwitch::swSource), switches_.Value(TSwitch::swSelfExtract));
  }
  // The qualifier is needed: unqualified, the name would find this two-argument member, which
  // hides the free function.
  key = engine::FindInstallRecord(*program, stamp, create);
}

void TCustomInstall::DeleteInstallRecord() {
  engine::DeleteInstallRecord(model::InstallRecordKey());
}

// Gives one "name;kind" line per entry. A record without entries gives an empty list, but an empty
// record key raises IEInstall.
std::vector<std::string> TCustomInstall::ReadUnfinishedBusiness() {
  return engine::ReadUnfinishedBusiness(model::InstallRecordKey());
}

void TCustomInstall::ClearUnfinishedBusiness() {
  engine::ClearUnfinishedBusiness(model::InstallRecordKey());
}

void TCustomInstall::RegisterContinuation() {
  // A continuation that cannot be registered leaves the user to start the setup again.
  platform::AddRunOnce(kContinuationValue,
                       ContinuationCommandLine(platform::ProgramFilePath(), SetupPath(), switches_), true);
}

// Without a record the key is empty: the language stays as it is, and reading the unfinished
// business raises before any entry runs.
void TCustomInstall::ContinueAfterReboot() {
  inRun_ = true;
  std::string key;
  FindInstallRecord(false, key);
  model::SetInstallRecordKey(key);
  OpenInstallationLog("continue");
  ReadRecordLanguage(key);
  const std::vector<std::string> lines = ReadUnfinishedBusiness();
  // Cleared after the lines are copied and before the first one runs, so an entry that raises is
  // not met again at the next start. The entries behind it are dropped too, and FinishGoodInstall
  // is not reached.
  ClearUnfinishedBusiness();
  for (const std::string& line : lines) ContinueEntry(line);
  FinishGoodInstall();
}

// A line that cannot be parsed raises; a kind that is neither of the two below is passed over.
void TCustomInstall::ContinueEntry(const std::string& line) {
  const std::optional<TUnfinishedEntry> entry = ParseUnfinishedEntry(line);
  if (!entry) throw base::IEInstall("There is an invalid entry for the unfinished install list %s", {line});
  const std::string& name = entry->name;
  const int32_t kind = entry->kind;
  if (kind == kUnfinishedFile) {
    // The installer lists only the batch files it made; any other name came from a damaged record.
    if (platform::IsInstallerTemporaryName(name, ".bat")) base::DeleteFile(name);
  } else if (kind == kUnfinishedComponent) {
    // Matches by name without regard to ASCII case. Every container of that name continues, and a
    // name that no longer exists is ignored.
    model::TInstallContainerList& containers = model::AllContainers();
    for (int i = 0; i < containers.Count(); ++i) {
      model::TInstallContainer* container = containers.Items(i);
      // The installer's own ContinueAfterReboot is this very mode.
      if (container != this && base::SameTextAscii(container->Name(), name)) container->ContinueAfterReboot();
    }
  }
}

void TCustomInstall::Cleanup() {
  if (!useLoadingProgram_ || !switches_.Has(TSwitch::swCleanup) || switches_.Has(TSwitch::swDebug)) return;
  bool continueCleanup = true;
  if (OnBeforeCleanup) OnBeforeCleanup(this, continueCleanup);
  if (!continueCleanup) return;
  const std::string programFile = platform::ProgramFilePath();
  const std::string programDir = base::RemoveBackslash(base::ExtractFilePath(programFile));
  // Whatever -c says, only the loading program's own temporary directory is ours to delete.
  const bool ours = LoaderTemporaryDirectory(programDir, sourceDir_);
  // These can go at once, while the running program has to wait for the batch. Only the file name
  // of a line counts: "C:\Project\extra.dll" deletes extra.dll in programDir, not the author's
  // original.
  if (ours) {
    for (const std::string& line : presetupFiles_.Items()) {
      base::DeleteFile(base::JoinPath(programDir, base::ExtractFileName(line)));
    }
  }
  cleanupBatchPath_ = platform::UnusedTemporaryName(".bat");
  TCleanupPlan plan;
  plan.windowsFamily = WindowsFamilyOrNt();
  plan.programFile = programFile;
  plan.batchFile = cleanupBatchPath_;
  // When the directory is not ours the batch is still written and started, but told to leave the
  // program alone.
  plan.deleteProgram = ours;
  WriteBatchFile(cleanupBatchPath_, CleanupBatchLines(plan));
  startCleanupBatch_ = true;
}

// Shares cleanupBatchPath_ and startCleanupBatch_ with Cleanup, so a later call of either replaces
// the batch that will be started.
void TCustomInstall::RemoveUninstallerFolder(const std::string& folder) {
  cleanupBatchPath_ = platform::UnusedTemporaryName(".bat");
  TCleanupPlan plan;
  plan.windowsFamily = WindowsFamilyOrNt();
  plan.programFile = platform::ProgramFilePath();
  plan.batchFile = cleanupBatchPath_;
  // Unlike Cleanup, nothing here checks where the program runs from: the caller must be sure that
  // it is the copy in folder.
  plan.deleteProgram = true;
  const std::string uninstallFolders = base::ExtractFileDir(folder);
  // Innermost first, since the outer folder can only become empty once the inner one is gone: for
  // "C:\A\B\C" these are "C:\A\B", then "C:\A".
  plan.emptyParents = {uninstallFolders, base::ExtractFileDir(uninstallFolders)};
  WriteBatchFile(cleanupBatchPath_, CleanupBatchLines(plan));
  startCleanupBatch_ = true;
}

}  // namespace engine
