/*
 * Builds a text report on the database engine's setup from the registry and the configuration file
 * it points to. Registry values supply the engine directory and the file's path, the parsed file
 * supplies entries and section names, and a separate registry key supplies the link settings.
 * Missing or unreadable parts become empty text, "(none)" or an error line, and the report carries
 * on.
 */
#include "EngineReport.h"

#include <windows.h>

#include <string>
#include <vector>

#include "dbengine/idapinst/ConfigFileIO.h"

namespace standin {

namespace {

constexpr const char* kEngineKey = "Software\\Borland\\Database Engine";
constexpr const char* kDriversKey = "Software\\Borland\\Database Engine\\Settings\\Drivers";

// Reads one string value of the engine key. A missing value, one of another type and one too long
// for the buffer all come back as an empty string. RegGetValueA ensures the terminating null that
// the return relies on.
std::string ReadEngineString(const char* name) {
  char buffer[1024];
  DWORD size = sizeof(buffer);
  if (RegGetValueA(HKEY_LOCAL_MACHINE, kEngineKey, name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
      ERROR_SUCCESS) {
    return std::string();
  }
  return buffer;
}

std::vector<std::string> SubKeys(const char* path) {
  std::vector<std::string> names;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
  char name[256];
  for (DWORD index = 0;; ++index) {
    // RegEnumKeyExA replaces length with the size of the name it found, so it must be reset to the
    // full buffer size on each pass.
    DWORD length = sizeof(name);
    // Running out of subkeys is the normal way to leave the loop, but other errors end it too,
    // keeping the names read so far.
    if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  RegCloseKey(key);
  return names;
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "(none)" : text;
}

}  // namespace

std::string EngineReport() {
  using namespace engineconfig;
  std::string report = "Engine directory: " + ReadEngineString("DLLPATH") + "\n";
  const std::string path = ReadEngineString("CONFIGFILE01");
  report += "Configuration file: " + (path.empty() ? std::string("(none)") : path) + "\n";
  if (!path.empty()) {
    const TParseResult parsed = ReadConfigFile(path);
    if (parsed.error != ceNone) {
      report += "Configuration error: " + std::to_string(parsed.error) + " at line " +
                std::to_string(parsed.line) + "\n";
    } else {
      std::vector<std::string> drivers;
      std::vector<std::string> links;
      std::vector<std::string> aliases;
      // Entries go straight into the report while the section names are collected, so the entry
      // lines come before the three summary lines.
      for (const TConfigSection& section : parsed.config.sections) {
        if (section.kind == TSectionKind::Driver) drivers.push_back(section.name);
        if (section.kind == TSectionKind::SQLLink) links.push_back(section.name);
        if (section.kind == TSectionKind::Alias) aliases.push_back(section.name);
        for (const TConfigEntry& entry : section.entries) {
          report += "  [" + SectionTitle(section) + "] " + entry.key + " = " + entry.value + "\n";
        }
      }
      // BdeAdmin.cpp searches the engine's report for "Drivers: " to choose exit code 0. This line
      // is written only after the file has parsed without error, and it appears even when the list
      // is "(none)".
      report += "Drivers: " + JoinNames(drivers) + "\n";
      report += "SQL Links: " + JoinNames(links) + "\n";
      report += "Aliases: " + JoinNames(aliases) + "\n";
    }
  }
  // This comes from the registry, so it is reported even without a readable configuration file.
  report += "SQL Link settings: " + JoinNames(SubKeys(kDriversKey)) + "\n";
  return report;
}

}  // namespace standin
