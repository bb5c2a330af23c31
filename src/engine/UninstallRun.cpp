// The installer's side of the uninstallation: the installation log it keeps while it installs,
// the uninstaller and the entry it leaves, and the -u run that removes the product again.
#include "base/WindowsApi.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/DateTime.h"
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/Format.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "base/Unicode.h"
#include "engine/ExitStatus.h"
#include "engine/Install.h"
#include "engine/InstallRights.h"
#include "engine/LoggedInstallation.h"
#include "engine/ProductEntry.h"
#include "engine/Uninstall.h"
#include "model/InstallContainer.h"
#include "model/InstallFile.h"
#include "model/InstallationLog.h"
#include "model/Registries.h"
#include "platform/RegistryKeys.h"
#include "platform/StandardError.h"
#include "platform/SystemFolders.h"
#include "ui/UninstallWindow.h"

namespace engine {

namespace {

// Reads the file in one go. Sharing denies writing, so the text can't change between asking for
// the size and reading.
std::string ReadWholeFile(const std::string& path) {
  base::TFileStream file(path, base::TFileOpenMode::fmOpenRead, base::TFileShareMode::fmShareDenyWrite);
  std::string text(static_cast<size_t>(file.Size()), '\0');
  // Cut to the count Read returned, so a short read leaves no zero characters at the end of the
  // text.
  text.resize(file.Read(text.data(), text.size()));
  return text;
}

bool UninstallKeyExists(const std::string& key) {
  const platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  return platform::KeyExists(registry, key);
}

// What the installations would install, for Windows' list: the files of the project that are
// included.
int64_t InstalledSize() {
  int64_t total = 0;
  model::TCustomInstallFileList& files = model::AllInstallFiles();
  for (int i = 0; i < files.Count(); ++i) {
    // Files that are not included add nothing, so the total follows the current selection and not
    // the whole project.
    if (files.Items(i)->IsIncluded()) total += files.Items(i)->Size();
  }
  return total;
}

// Where the product is, for Windows' list: the directory that receives the most of its files (the
// installer's own destination may be one that nothing goes into).
std::string MainDirectory() {
  // A plain list, because the directories must be matched without regard to case. With C:\App,
  // c:\app and C:\Tools as destinations it ends as C:\App with 2 and C:\Tools with 1, and C:\App
  // is returned in the spelling met first.
  std::vector<std::pair<std::string, int>> directories;
  model::TCustomInstallFileList& files = model::AllInstallFiles();
  for (int i = 0; i < files.Count(); ++i) {
    if (!files.Items(i)->IsIncluded()) continue;
    const std::string directory = base::RemoveBackslash(files.Items(i)->GetDestinationPath());
    auto it = std::find_if(directories.begin(), directories.end(), [&](const auto& counted) {
      return base::SameTextAscii(counted.first, directory);
    });
    if (it == directories.end()) {
      directories.emplace_back(directory, 1);
    } else {
      ++it->second;
    }
  }
  // max_element gives the first of equal counts, so on a tie the directory met first in the
  // project wins.
  const auto most = std::max_element(directories.begin(), directories.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  // With no included file there is nothing to count and the location stays empty.
  return most == directories.end() ? std::string() : most->first;
}

// Puts the separator between lines, not after the last: "a" and "b" with "; " give "a; b". An
// empty list gives an empty text, which RunUninstall relies on to tell that nothing failed.
std::string Joined(const std::vector<std::string>& lines, const std::string& separator) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : separator) + line;
  return text;
}

}  // namespace

// Starts a new session in the log, with kind as the second field of its first line. The log object
// is shared by the whole program, so an earlier session is closed before the new paths are opened.
void TCustomInstall::OpenInstallationLog(const char* kind) {
  model::TInstallationLog& log = model::InstallationLog();
  log.Close();
  const std::string folder = UninstallerFolder(ProductName());
  // The folder must exist before the log in it can be opened; a failure ends the call here, with
  // the log closed.
  if (!base::ForceDirectories(folder)) {
    throw base::IEInstall("Cannot create the folder %s for the installation log", {folder});
  }
  std::vector<std::string> paths{base::JoinPath(folder, model::kInstallationLogName)};
  const std::string extra(base::Trim(switches_.Value(TSwitch::swLog)));
  // The switch adds a second copy and never replaces the one in the uninstaller's folder, because
  // RunUninstall looks for the log only there. A value of blanks counts as none.
  if (!extra.empty()) paths.push_back(extra);
  log.Open(paths);
  log.Write({"session", kind, base::DateTimeToText(base::Now()), ProductName()});
}

// Gathers the entry from the product information and the project's included files. It uses the
// same folder and key, both derived from ProductName, that RunUninstall later looks up.
void TCustomInstall::RegisterUninstaller() {
  TProductEntry entry;
  entry.displayName = information_.ShownName();
  entry.displayVersion = information_.Version();
  entry.publisher = information_.CompanyName();
  entry.installLocation = MainDirectory();
  entry.estimatedSizeBytes = InstalledSize();
  // Placed before the entry is written: if this throws, no entry is left that names a missing
  // uninstaller.
  entry.uninstaller = PlaceUninstaller(UninstallerFolder(ProductName()));
  WriteProductEntry(model::ProductUninstallKey(ProductName()), entry);
}

// Runs in a fixed order: check the rights, look for traces of the product, ask the user, read the
// log, remove, clean up the uninstaller's own files, then report. Up to the answer nothing has
// been changed, so the early exits leave the product as it was.
void TCustomInstall::RunUninstall() {
  const std::string shown = information_.ShownName();
  RequireUninstallRights(shown);
  const std::string folder = UninstallerFolder(ProductName());
  const std::string logPath = base::JoinPath(folder, model::kInstallationLogName);
  const std::string key = model::ProductUninstallKey(ProductName());
  const bool hasLog = base::FileExists(logPath);
  // Either trace is enough. With only the key left, the uninstall lists under it still tell which
  // files to remove.
  if (!hasLog && !UninstallKeyExists(key)) {
    throw base::IEInstall(
        "%s is not installed on this computer, or it has been removed already: there is neither its "
        "installation log %s nor its entry in the list of installed programs. Nothing has been removed.",
        {shown, logPath});
  }
  // Stays empty in an unattended run; the later tests of window decide between showing progress
  // and results and writing to standard error.
  std::optional<ui::TUninstallWindow> window;
  if (!Unattended()) {
    window.emplace(shown);
    if (!window->AskToRemove()) {
      SetProgramExitStatus(kExitCancelled);
      return;
    }
  }
  // Read completely into memory here, since the log itself is deleted further down.
  TLoggedInstallation installation =
      hasLog ? ReadLoggedInstallation(ReadWholeFile(logPath)) : TLoggedInstallation{};
  // Must follow the reading of the log, because only files that the log does not name are added.
  AddUninstallListFiles(key, installation);
  const TUninstallReport report =
      Uninstall(installation, key, [&](int done, int total, const std::string& item) {
        if (window) window->ShowProgress(done, total, item);
      });

  std::vector<std::string> problems = report.failures;
  // Damaged lines count as a problem, so such a run ends with kExitFailed even when every removal
  // succeeded.
  if (!installation.damagedLines.empty()) {
    problems.push_back(
        base::Format("The installation log %s is damaged: what these lines name was left in place: %s",
                     {logPath, Joined(installation.damagedLines, "; ")}));
  }
  // Removed whatever happened: a second run would lower the use counts again.
  base::DeleteFile(logPath);
  // A running program cannot delete its own file, so the case where this program was started from
  // the folder is left to RemoveUninstallerFolder. Otherwise the files can be deleted directly.
  const bool runsFromFolder =
      base::SameTextAscii(base::RemoveBackslash(base::ExtractFilePath(platform::ProgramFilePath())), folder);
  if (runsFromFolder) {
    RemoveUninstallerFolder(folder);
  } else {
    base::DeleteFile(base::JoinPath(folder, kUninstallerName));
    for (const std::string& companion : UninstallerCompanions()) {
      // Only the name of each companion is used, so the copy in the product's folder goes and not
      // the one the path points to.
      base::DeleteFile(base::JoinPath(folder, base::ExtractFileName(companion)));
    }
    // The folder, then "Uninstall" and "Tarvenic" above it when nothing else is in them.
    std::string directory = folder;
    // RemoveDirectoryW refuses a directory that is not empty, which ends the climb: if another
    // product still has a folder beside this one, level 0 succeeds, level 1 fails and the upper
    // two stay.
    for (int level = 0; level < 3 && RemoveDirectoryW(base::Widen(directory).c_str()); ++level) {
      directory = base::ExtractFileDir(directory);
    }
  }

  const std::string failure = Joined(problems, "\n");
  // A failure outranks a pending restart: with both, the exit status is kExitFailed, and only the
  // window also shows that a restart is needed.
  SetProgramExitStatus(!failure.empty()       ? kExitFailed
                       : report.restartNeeded ? kExitRestartPending
                                              : kExitSuccess);
  if (window) {
    window->ShowCompletion({report.restartNeeded, report.keptFiles, failure});
  } else if (!failure.empty()) {
    platform::WriteStandardError(failure);
  }
}

}  // namespace engine
