#include "engine/Uninstall.h"

#include "base/WindowsApi.h"

#include <algorithm>
#include <exception>

#include "base/Exceptions.h"
#include "base/Format.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/TextCompare.h"
#include "base/Unicode.h"
#include "model/InstallationLog.h"
#include "platform/RegistryKeys.h"
#include "platform/RegistryRoutines.h"
#include "platform/ServerUnregistration.h"
#include "platform/Sha256.h"
#include "platform/ShortPath.h"
#include "platform/VornRegistry.h"

namespace engine {

namespace {

constexpr int kLocalMachine = 4;
constexpr std::string_view kLocalMachinePrefix = "HKEY_LOCAL_MACHINE";
constexpr unsigned kServerTimeout = 60000;
// Directories an installation created that were not empty when it went (another product's files
// or the user's were in them): a later uninstallation of any product removes them once empty.
constexpr const char* kLeftDirectoriesKey = "\\Software\\Tarvenic\\Uninstall\\Directories";
// A product's files are listed under "Files", "Files1", ...; the search ends at the first gap.
constexpr int kFileListKeys = 1000;

// The path below HKEY_LOCAL_MACHINE that the registry routines take ("\Software\...").
std::string KeyPath(const std::string& loggedKey) {
  return loggedKey.substr(kLocalMachinePrefix.size());
}

class TRemoval {
 public:
  TRemoval(const TLoggedInstallation& installation, const TUninstallProgress& progress)
      : installation_(installation), progress_(progress) {
    total_ = static_cast<int>(installation.files.size() + installation.values.size() +
                              installation.keys.size() + installation.directories.size()) +
             3;
  }

  TUninstallReport Run(const std::string& uninstallKey) {
    Step("counts");
    LowerCounts();
    for (auto it = installation_.files.rbegin(); it != installation_.files.rend(); ++it) {
      Step(it->path);
      HandleFile(*it);
    }
    Step(installation_.config ? installation_.config->path : "configuration");
    HandleConfiguration();
    for (auto it = installation_.values.rbegin(); it != installation_.values.rend(); ++it) {
      Step(it->key + "\\" + it->name);
      if (Applies(it->scope)) UndoValue(*it);
    }
    for (auto it = installation_.keys.rbegin(); it != installation_.keys.rend(); ++it) {
      Step(it->key);
      if (Applies(it->scope)) RemoveEmptyKey(KeyPath(it->key));
    }
    std::vector<std::string> leftDirectories;
    for (auto it = installation_.directories.rbegin(); it != installation_.directories.rend(); ++it) {
      Step(*it);
      // Only an empty directory goes: what else is in it is somebody's.
      if (!RemoveDirectoryW(base::Widen(*it).c_str()) && base::DirectoryExists(*it))
        leftDirectories.push_back(*it);
    }
    RemoveLeftDirectories(leftDirectories);
    Step(uninstallKey);
    platform::DeleteRegKey(kLocalMachine, uninstallKey);
    return report_;
  }

 private:
  void Step(const std::string& item) {
    if (progress_) progress_(std::min(done_, total_), total_, item);
    ++done_;
  }

  bool Applies(const std::string& scope) const { return scope != model::kEngineScope || engineGone_; }

  void Fail(const std::string& text) { report_.failures.push_back(text); }

  // The count lowered by raises; the value goes when nothing is left. The new count.
  int LowerCount(const TLoggedCounter& counter) {
    platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
    if (!platform::OpenKeyRestricted(registry, KeyPath(counter.key), false)) return 0;
    const int32_t current = registry.ReadInteger(counter.name).value_or(0);
    const int32_t lowered = std::max(0, current - counter.raises);
    try {
      if (lowered > 0) {
        registry.WriteInteger(counter.name, lowered);
      } else {
        registry.DeleteValue(counter.name);
      }
    } catch (const std::exception& error) {
      Fail(error.what());
    }
    return lowered;
  }

  void LowerCounts() {
    if (installation_.engineCount.raises > 0) engineGone_ = LowerCount(installation_.engineCount) == 0;
    for (const TLoggedCounter& counter : installation_.sharedCounts) {
      sharedCounts_.emplace_back(counter.name, LowerCount(counter));
    }
  }

  // The shared count of the file after the removal lowered it; nothing when it has none.
  std::optional<int> SharedCountOf(const std::string& path) const {
    const std::string shortName = platform::ShortPathName(path);
    for (const auto& [name, count] : sharedCounts_) {
      if (base::SameTextAscii(name, path) || (!shortName.empty() && base::SameTextAscii(name, shortName)))
        return count;
    }
    return std::nullopt;
  }

  bool IsConfiguration(const std::string& path) const {
    return installation_.config && base::SameTextAscii(installation_.config->path, path);
  }

  void HandleFile(const TLoggedFile& file) {
    if (IsConfiguration(file.path)) return;
    const std::optional<base::TFileStamp> now = base::ReadFileStamp(file.path);
    if (!now) {
      RemoveHelpEntries(file);
      return;
    }
    bool remove = false;
    if (const std::optional<int> count = SharedCountOf(file.path)) {
      // A counted file goes when nobody counts on it any more, also one of the engine's.
      remove = *count == 0;
      if (!remove) report_.keptFiles.push_back(file.path);
    } else if (!Applies(file.scope) || file.existedBefore) {
      remove = false;
    } else if (file.installed && *now == *file.installed) {
      remove = true;
    } else {
      report_.keptFiles.push_back(file.path);
    }
    if (!remove) return;
    Unregister(file, *now);
    RemoveFile(file.path);
    RemoveHelpEntries(file);
  }

  // The server's own code runs with the uninstaller's rights: only a file that is still the one
  // the log last saw is called, never one put in its place since.
  void Unregister(const TLoggedFile& file, const base::TFileStamp& now) {
    if (file.server.empty()) return;
    if (!file.lastSeen || now != *file.lastSeen) {
      Fail(
          base::Format("The server %s was not called to unregister itself: it is not the file the "
                       "installation left there, so its registration stays",
                       {file.path}));
      return;
    }
    try {
      if (file.server == "exe") {
        platform::UnregisterExeServer(file.path, kServerTimeout);
      } else {
        platform::UnregisterDllServer(file.path);
      }
    } catch (const std::exception& error) {
      Fail(error.what());
    }
  }

  void RemoveFile(const std::string& path) {
    const std::wstring wide = base::Widen(path);
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (DeleteFileW(wide.c_str())) return;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return;
    // In use: Windows deletes it when it next starts.
    if (MoveFileExW(wide.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) {
      report_.restartNeeded = true;
      return;
    }
    Fail(base::Format("Cannot remove the file %s. %s",
                      {path, base::SystemErrorText(static_cast<int>(error))}));
  }

  // A help entry goes when it still points at the file's directory.
  void RemoveHelpEntries(const TLoggedFile& file) {
    const std::string directory = base::RemoveBackslash(base::ExtractFilePath(file.path));
    for (const auto& [key, name] : file.helpEntries) {
      platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
      if (!platform::OpenKeyRestricted(registry, KeyPath(key), false)) continue;
      const std::optional<std::string> value = registry.ReadString(name);
      if (value && base::SameTextAscii(base::RemoveBackslash(*value), directory)) registry.DeleteValue(name);
    }
  }

  // The configuration holds the user's aliases: it goes only as the installation left it, and only
  // with the engine.
  void HandleConfiguration() {
    if (!installation_.config || !engineGone_) return;
    const TLoggedConfig& config = *installation_.config;
    if (!base::FileExists(config.path)) return;
    try {
      const platform::TFileDigest found = platform::FileSha256(config.path);
      if (found.size == config.size && platform::DigestHex(found.digest) == config.sha256) {
        RemoveFile(config.path);
        return;
      }
    } catch (const std::exception& error) {
      Fail(error.what());
      return;
    }
    report_.keptFiles.push_back(config.path);
  }

  void UndoValue(const TLoggedValue& value) {
    platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
    if (!platform::OpenKeyRestricted(registry, KeyPath(value.key), false)) return;
    try {
      if (value.created) {
        registry.DeleteValue(value.name);
      } else if (value.oldKind == "sz") {
        registry.WriteString(value.name, value.oldData);
      } else if (value.oldKind == "dword") {
        registry.WriteInteger(value.name, static_cast<int32_t>(std::stol(value.oldData)));
      }
    } catch (const std::exception& error) {
      Fail(base::Format("Cannot restore the value %s of %s: %s",
                        {value.name, value.key, std::string(error.what())}));
    }
  }

  // Adds these directories to the list of those left, then removes every listed one that is empty
  // now, the deepest first; the list goes with its last entry.
  static void RemoveLeftDirectories(const std::vector<std::string>& left) {
    platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
    if (!platform::OpenKeyRestricted(registry, kLeftDirectoriesKey, !left.empty())) return;
    try {
      for (const std::string& directory : left) registry.WriteString(directory, "");
      std::vector<std::string> listed = registry.GetValueNames();
      std::sort(listed.begin(), listed.end(),
                [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
      for (const std::string& directory : listed) {
        const bool trusted = IsRemovablePath(directory);
        if (trusted && base::DirectoryExists(directory) && !RemoveDirectoryW(base::Widen(directory).c_str()))
          continue;
        registry.DeleteValue(directory);
      }
    } catch (const std::exception&) {
      return;  // the list is a courtesy: the directories only stay
    }
    registry.CloseKey();
    RemoveEmptyKey(kLeftDirectoriesKey);
    RemoveEmptyKey("\\Software\\Tarvenic\\Uninstall");
    RemoveEmptyKey("\\Software\\Tarvenic");
  }

  // A key the installation created goes once nothing is left in it.
  static void RemoveEmptyKey(const std::string& path) {
    platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
    if (!platform::OpenKeyRestricted(registry, path, false)) return;
    const bool empty = registry.GetValueNames().empty() && !registry.HasSubKeys();
    registry.CloseKey();
    if (empty) platform::DeleteKeyTree(registry, path);
  }

  const TLoggedInstallation& installation_;
  const TUninstallProgress& progress_;
  TUninstallReport report_;
  bool engineGone_ = true;
  std::vector<std::pair<std::string, int>> sharedCounts_;
  int done_ = 0;
  int total_ = 0;
};

void AddListedFile(TLoggedInstallation& installation, const std::string& path, const std::string& server) {
  if (!IsRemovablePath(path)) return;
  TLoggedFile& file = installation.File(path);
  if (file.server.empty()) file.server = server;
}

}  // namespace

TUninstallReport Uninstall(const TLoggedInstallation& installation, const std::string& uninstallKey,
                           const TUninstallProgress& progress) {
  return TRemoval(installation, progress).Run(uninstallKey);
}

void AddUninstallListFiles(const std::string& uninstallKey, TLoggedInstallation& installation) {
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  for (int number = 0; number < kFileListKeys; ++number) {
    const std::string listKey =
        uninstallKey + "\\Files" + (number == 0 ? std::string() : std::to_string(number));
    if (!platform::OpenKeyRestricted(registry, listKey, false)) break;
    for (const std::string& name : registry.GetValueNames()) {
      if (name.rfind("File", 0) != 0) continue;
      if (const auto path = registry.ReadString(name)) AddListedFile(installation, *path, "");
    }
  }
  if (platform::OpenKeyRestricted(registry, uninstallKey + "\\ActiveX", false)) {
    for (const std::string& name : registry.GetValueNames()) {
      if (name.rfind("File", 0) != 0) continue;
      const std::optional<std::string> entry = registry.ReadString(name);
      if (!entry || entry->size() < 3 || (*entry)[entry->size() - 2] != ';') continue;
      const bool exe = entry->back() == '1';
      AddListedFile(installation, entry->substr(0, entry->size() - 2), exe ? "exe" : "dll");
    }
  }
}

}  // namespace engine
