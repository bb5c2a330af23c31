/*
 * Turns the text of an installation log into the merged account the uninstaller works from.
 * ReadLoggedInstallation cuts the text into lines, has model::ParseLogLine split each one, and
 * passes the fields to TakeLine, which checks them and merges them into the result. Lines are
 * taken in log order: what was there before an item was first touched comes from its first line, a
 * file's latest state from its last. A refused line goes to damagedLines and the reading
 * continues.
 */
#include "engine/LoggedInstallation.h"

#include <algorithm>
#include <charconv>

#include "base/TextCompare.h"
#include "model/InstallationLog.h"

namespace engine {

namespace {

constexpr std::string_view kSoftwareKey = "HKEY_LOCAL_MACHINE\\Software\\";

// The whole text must be one non-negative number: "12x" fails because parsing stops before the
// end, and an overflow or "-5" gives nothing too.
std::optional<int64_t> Number(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
    return std::nullopt;
  return value;
}

bool IsScope(std::string_view scope) {
  return scope == model::kProductScope || scope == model::kEngineScope;
}

// Takes one parsed line into installation; false when it is not one the uninstaller can trust.
bool TakeLine(const std::vector<std::string>& f, TLoggedInstallation& installation) {
  // f must hold at least one field, as the kind is read before the count is checked. A line whose
  // count, words or paths do not fit its kind matches no branch and ends at the final false.
  const std::string& kind = f[0];
  const size_t count = f.size();
  if (kind == "session" && count >= 2) {
    ++installation.sessions;
    return true;
  }
  if (kind == "directory" && count == 3 && f[1] == "created" && IsRemovablePath(f[2])) {
    auto& directories = installation.directories;
    // A repeated directory is still a good line; it just adds no second entry.
    if (std::none_of(directories.begin(), directories.end(),
                     [&](const std::string& d) { return base::SameTextAscii(d, f[2]); })) {
      directories.push_back(f[2]);
    }
    return true;
  }
  if (kind == "file" && (count == 6 || count == 8) && IsScope(f[2]) && IsRemovablePath(f[3])) {
    const std::optional<int64_t> size = Number(f[4]);
    const std::optional<uint64_t> time = model::ParseLogFileTime(f[5]);
    const std::string& action = f[1];
    if (!size || !time ||
        (action != "created" && action != "replaced" && action != "postponed" && action != "kept"))
      return false;
    // Must be worked out before File() is called, because File() adds a missing entry and the path
    // would then look known.
    const bool known =
        std::any_of(installation.files.begin(), installation.files.end(),
                    [&](const TLoggedFile& file) { return base::SameTextAscii(file.path, f[3]); });
    TLoggedFile& file = installation.File(f[3]);
    if (!known) {
      file.existedBefore = action != "created";
      file.scope = f[2];
    }
    const base::TFileStamp stamp{*size, *time};
    // A kept file leaves installed as an earlier line set it. Created with 100 bytes and later
    // kept with 120, it ends with installed 100 and lastSeen 120.
    if (action != "kept") file.installed = stamp;
    file.lastSeen = stamp;
    return true;
  }
  if (kind == "value" && (count == 5 || count == 7) && IsScope(f[2]) && IsRemovableKey(f[3])) {
    const bool created = f[1] == "created" && count == 5;
    if (!created && !(f[1] == "changed" && count == 7)) return false;
    auto& values = installation.values;
    const bool known = std::any_of(values.begin(), values.end(), [&](const TLoggedValue& value) {
      return base::SameTextAscii(value.key, f[3]) && base::SameTextAscii(value.name, f[4]);
    });
    // The first line for a key and name wins. If one run changed "A" to "B" and the next "B" to
    // "C", oldData stays "A", the data from before the first installation.
    if (!known) values.push_back({f[2], f[3], f[4], created, created ? "" : f[5], created ? "" : f[6]});
    return true;
  }
  if (kind == "key" && count == 4 && f[1] == "created" && IsScope(f[2]) && IsRemovableKey(f[3])) {
    auto& keys = installation.keys;
    if (std::none_of(keys.begin(), keys.end(),
                     [&](const TLoggedKey& key) { return base::SameTextAscii(key.key, f[3]); })) {
      keys.push_back({f[2], f[3]});
    }
    return true;
  }
  // The number in the last field must be valid but is not stored; raises counts the lines
  // themselves.
  if (kind == "counter" && count == 5 && IsRemovableKey(f[2]) && Number(f[4])) {
    if (f[1] == "engine") {
      installation.engineCount.key = f[2];
      installation.engineCount.name = f[3];
      ++installation.engineCount.raises;
      return true;
    }
    if (f[1] != "shared") return false;
    auto& counts = installation.sharedCounts;
    auto it = std::find_if(counts.begin(), counts.end(), [&](const TLoggedCounter& counter) {
      return base::SameTextAscii(counter.key, f[2]) && base::SameTextAscii(counter.name, f[3]);
    });
    // Starts at 0 so that the shared increment below makes the first raise 1. The iterator is
    // taken anew because inserting can move the vector's storage.
    if (it == counts.end()) it = counts.insert(counts.end(), TLoggedCounter{f[2], f[3], 0});
    ++it->raises;
    return true;
  }
  if (kind == "server" && count == 4 && f[1] == "registered" && IsRemovablePath(f[2]) &&
      (f[3] == "dll" || f[3] == "exe")) {
    installation.File(f[2]).server = f[3];
    return true;
  }
  if (kind == "help" && count == 4 && IsRemovablePath(f[1]) && IsRemovableKey(f[2])) {
    auto& entries = installation.File(f[1]).helpEntries;
    const std::pair<std::string, std::string> entry{f[2], f[3]};
    // Compared exactly, case included, unlike paths and keys.
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
    return true;
  }
  if (kind == "config" && count == 4 && IsRemovablePath(f[1]) && Number(f[2]) && f[3].size() == 64) {
    // A later config line replaces an earlier one.
    installation.config = TLoggedConfig{f[1], *Number(f[2]), f[3]};
    return true;
  }
  return false;
}

}  // namespace

// The reference holds only until another entry is added, since growing the vector can move the
// entries. A new entry counts as existing before until a file line says otherwise.
TLoggedFile& TLoggedInstallation::File(const std::string& path) {
  for (TLoggedFile& file : files) {
    if (base::SameTextAscii(file.path, path)) return file;
  }
  TLoggedFile file;
  file.path = path;
  file.scope = model::kProductScope;
  file.existedBefore = true;
  files.push_back(file);
  return files.back();
}

TLoggedInstallation ReadLoggedInstallation(std::string_view logText) {
  TLoggedInstallation installation;
  int number = 0;
  for (size_t start = 0; start < logText.size();) {
    size_t end = logText.find('\n', start);
    if (end == std::string_view::npos) end = logText.size();
    std::string_view line = logText.substr(start, end - start);
    start = end + 1;
    // Blank and comment lines are counted too, so the number in damagedLines matches the line in
    // the log.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::optional<std::vector<std::string>> fields = model::ParseLogLine(line);
    if (!fields || !TakeLine(*fields, installation)) {
      installation.damagedLines.push_back("line " + std::to_string(number) + ": " + std::string(line));
    }
  }
  return installation;
}

bool IsRemovablePath(std::string_view path) {
  // The length test guards the indexing and also refuses a bare drive root such as "C:\".
  if (path.size() < 4 || path[1] != ':' || path[2] != '\\') return false;
  const char drive = path[0];
  if (!((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z'))) return false;
  if (path.find_first_of("*?\"<>|/") != std::string_view::npos) return false;
  if (path.find(':', 2) != std::string_view::npos) return false;  // no stream names
  // The bound includes path.size() so that a trailing backslash is caught: for "C:\a\" start
  // reaches 5, the size, the step there is empty and the path is refused.
  for (size_t start = 3; start <= path.size();) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view step = path.substr(start, end - start);
    if (step.empty() || step == "." || step == "..") return false;
    start = end + 1;
  }
  return true;
}

bool IsRemovableKey(std::string_view key) {
  // The Software key itself is refused; at least one character must follow the prefix.
  if (key.size() <= kSoftwareKey.size()) return false;
  if (!base::SameTextAscii(key.substr(0, kSoftwareKey.size()), kSoftwareKey)) return false;
  // A doubled or trailing backslash would mean an empty key name.
  return key.find("\\\\") == std::string_view::npos && key.back() != '\\';
}

}  // namespace engine
