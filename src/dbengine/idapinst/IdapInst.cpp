// IDAPINST.DLL: the engine's installation library. The setup program calls these four functions
// by their plain names after it has copied the engine's files; every text is an ANSI string of at
// most 255 bytes, every flag a 32-bit 0 or 1. No C++ exception leaves the library: a failure is
// an error number of engineconfig::TConfigError.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "dbengine/idapinst/ConfigFileIO.h"
#include "dbengine/idapinst/EngineConfig.h"
#include "dbengine/idapinst/IdapInst.h"

using namespace engineconfig;

namespace {

constexpr const char* kEngineKey = "Software\\Borland\\Database Engine";
constexpr const char* kUseCountValue = "UseCount";
constexpr const char* kNoConfig = "***";
// The merge mode the setup program passes: the values of the existing configuration win.
constexpr int32_t kKeepExistingValues = 1;

// The text when the argument is present and fits the library's limit.
std::optional<std::string> Argument(const char* text) {
  if (text == nullptr) return std::nullopt;
  const size_t length = strnlen(text, kMaxValueLength + 1);
  if (length > kMaxValueLength || length == 0) return std::nullopt;
  return std::string(text, length);
}

// The language code of the engine's resource library: four hexadecimal digits.
bool IsLanguageCode(const std::string& code) {
  if (code.size() != 4) return false;
  for (char c : code) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

int32_t Merge(const char* installedConfig, const char* existingConfig, const char* newConfigName,
              int32_t mode) {
  const auto installed = Argument(installedConfig);
  const auto existing = Argument(existingConfig);
  const auto target = Argument(newConfigName);
  if (!installed || !existing || !target) return ceBadArgument;
  if (mode != kKeepExistingValues) return ceBadMode;
  TParseResult added = ReadConfigFile(*installed);
  if (added.error != ceNone) return added.error;
  if (*existing == kNoConfig) return WriteConfigFile(*target, added.config);
  TParseResult old = ReadConfigFile(*existing);
  if (old.error != ceNone) return old.error;
  return WriteConfigFile(*target, MergeConfigs(old.config, added.config));
}

}  // namespace

extern "C" {

int32_t WINAPI MergeCfg(const char* installedConfig, const char* existingConfig, const char* newConfigName,
                        int32_t mode, int32_t /*saveFor16Bit*/, const char* /*languageCode*/) {
  try {
    return Merge(installedConfig, existingConfig, newConfigName, mode);
  } catch (...) {
    return ceCannotWrite;  // out of memory: nothing was written
  }
}

void WINAPI IntlConfig(const char* config, int32_t /*saveFor16Bit*/, const char* languageCode) {
  try {
    const auto path = Argument(config);
    const auto code = Argument(languageCode);
    if (!path || !code || !IsLanguageCode(*code)) return;
    TParseResult parsed = ReadConfigFile(*path);
    if (parsed.error != ceNone) return;
    parsed.config.Section(TSectionKind::System, std::string()).Set("LANGUAGE", *code);
    WriteConfigFile(*path, parsed.config);
  } catch (...) {
  }
}

int32_t WINAPI FixMerge(const char* config, int32_t differs, int32_t /*saveFor16Bit*/,
                        const char* /*languageCode*/) {
  try {
    const auto path = Argument(config);
    if (!path) return ceBadArgument;
    if (const TParseResult parsed = ReadConfigFile(*path); parsed.error != ceNone) return parsed.error;
    if (differs != 0) {
      for (const char* section : {"IDAPI", "ODAPI"}) {
        if (!WriteProfileStringA(section, "CONFIGFILE01", path->c_str())) return ceCannotWrite;
      }
    }
    return ceNone;
  } catch (...) {
    return ceCannotWrite;
  }
}

void WINAPI IncrementIDAPIUseCount() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kEngineKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  DWORD count = 0;
  DWORD type = 0;
  DWORD size = sizeof(count);
  if (RegQueryValueExA(key, kUseCountValue, nullptr, &type, reinterpret_cast<BYTE*>(&count), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof(count)) {
    count = 0;
  }
  if (count < 0x7FFFFFFF) ++count;
  RegSetValueExA(key, kUseCountValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof(count));
  RegCloseKey(key);
}

}  // extern "C"
