#include "model/LoggedRegistry.h"

#include "base/WindowsApi.h"

#include <vector>

#include "base/Strings.h"
#include "model/InstallationLog.h"
#include "platform/RegistryKeys.h"
#include "platform/RegistryRoutines.h"
#include "platform/VornRegistry.h"

namespace model {

namespace {

constexpr int kLocalMachine = 4;

std::string Trimmed(const std::string& key) {
  std::string path = key;
  while (!path.empty() && path.front() == '\\') path.erase(0, 1);
  while (!path.empty() && path.back() == '\\') path.pop_back();
  return path;
}

// The keys of path that do not exist yet, the uppermost first.
std::vector<std::string> MissingKeys(const std::string& path) {
  const platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  std::vector<std::string> missing;
  // Each round takes one more path component: Software\Acme\App is tried as Software,
  // Software\Acme and then whole, when find returns npos and ends the loop.
  for (size_t end = 0; end != std::string::npos;) {
    end = path.find('\\', end + 1);
    const std::string prefix = path.substr(0, end);
    // Below a missing key nothing can exist, so after the first miss the registry is not asked
    // again.
    if (!missing.empty() || !platform::KeyExists(registry, "\\" + prefix)) missing.push_back(prefix);
  }
  return missing;
}

}  // namespace

std::string LoggedKeyName(const std::string& key) {
  return "HKEY_LOCAL_MACHINE\\" + Trimmed(key);
}

void WriteLoggedRegString(const std::string& scope, const std::string& key, const std::string& name,
                          const std::string& value) {
  TInstallationLog& log = InstallationLog();
  if (!log.IsOpen()) {
    platform::WriteRegString(kLocalMachine, key, name, value);
    return;
  }
  const std::string path = Trimmed(key);
  // The engine's settings write hundreds of values into keys that mostly exist already: one open of
  // the key tells that and reads the value before; the keys above it are looked at only when it is
  // missing.
  std::vector<std::string> missing;
  std::vector<std::string> previous;
  platform::TvornRegistry registry(HKEY_LOCAL_MACHINE);
  if (platform::OpenKeyRestricted(registry, "\\" + path, false)) {
    if (const auto text = registry.ReadString(name)) {
      if (*text == value) return;  // nothing changes, nothing to undo
      previous = {"sz", *text};
    } else if (const auto number = registry.ReadInteger(name)) {
      previous = {"dword", std::to_string(*number)};
    } else if (registry.ValueExists(name)) {
      previous = {"other", ""};
    }
  } else {
    missing = MissingKeys(path);
  }
  registry.CloseKey();
  platform::WriteRegString(kLocalMachine, key, name, value);
  for (const std::string& created : missing) log.Write({"key", "created", scope, LoggedKeyName(created)});
  std::vector<std::string> fields{"value", previous.empty() ? "created" : "changed", scope,
                                  LoggedKeyName(path), name};
  fields.insert(fields.end(), previous.begin(), previous.end());
  log.Write(fields);
}

}  // namespace model
