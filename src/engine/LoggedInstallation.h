#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileStream.h"

namespace engine {

// What the installation log (model/InstallationLog.h) says the installations of a product did,
// gathered for the uninstaller: each file, setting and count once, in the order the first
// installation met it.

struct TLoggedFile {
  std::string path;
  std::string scope;
  // The first installation found a file there (it replaced, kept or postponed it), or only the
  // uninstall lists name it and nobody knows.
  bool existedBefore = false;
  // The file as the last installation left it; nothing for a file it kept.
  std::optional<base::TFileStamp> installed;
  // The file as the log last saw it, written or kept; nothing for a file only the uninstall lists
  // name. Only such a file is trusted to run its own unregistration.
  std::optional<base::TFileStamp> lastSeen;
  // "dll" or "exe" for a server the installations registered.
  std::string server;
  // Help entries (key, value name) written for it.
  std::vector<std::pair<std::string, std::string>> helpEntries;
};

struct TLoggedValue {
  std::string scope;
  std::string key;  // "HKEY_LOCAL_MACHINE\Software\..."
  std::string name;
  bool created = false;
  std::string oldKind;  // "sz", "dword" or "other" for a changed value
  std::string oldData;
};

struct TLoggedKey {
  std::string scope;
  std::string key;
};

struct TLoggedCounter {
  std::string key;
  std::string name;
  int raises = 0;
};

struct TLoggedConfig {
  std::string path;
  int64_t size = 0;
  std::string sha256;
};

struct TLoggedInstallation {
  std::vector<TLoggedFile> files;
  std::vector<std::string> directories;
  std::vector<TLoggedValue> values;
  std::vector<TLoggedKey> keys;
  // Shared-DLL counts, and the engine's use count (raises 0 when no installation raised it).
  std::vector<TLoggedCounter> sharedCounts;
  TLoggedCounter engineCount;
  std::optional<TLoggedConfig> config;
  int sessions = 0;
  // "line N: <text>" for each line that is not a log line, or names a path or key the uninstaller
  // must not touch (not a full local path, a "..", a key outside HKEY_LOCAL_MACHINE\Software).
  std::vector<std::string> damagedLines;

  // The entry for path (compared without regard to case), added at the end when missing.
  TLoggedFile& File(const std::string& path);
};

TLoggedInstallation ReadLoggedInstallation(std::string_view logText);

// A path the uninstaller may delete: a full local path ("C:\..."), no "." or ".." step, no
// wildcard.
bool IsRemovablePath(std::string_view path);
// A key the uninstaller may change: below "HKEY_LOCAL_MACHINE\Software\".
bool IsRemovableKey(std::string_view key);

}  // namespace engine
