#include "platform/RegistryRoutines.h"

#include "base/Exceptions.h"
#include "base/Strings.h"
#include "platform/RegistryKeys.h"
#include "platform/RootKeys.h"
#include "platform/VornRegistry.h"

namespace platform {

void WriteRegString(int rootNumber, const std::string& key, const std::string& name,
                    const std::string& value) {
  TvornRegistry registry(RootKeyFromNumber(rootNumber));
  try {
    if (OpenKeyRestricted(registry, key, true)) {
      registry.WriteString(name, value);
      return;
    }
  } catch (const base::Exception&) {
    // A value that cannot be written is reported like a key that cannot be opened: with the
    // writers' own text, which names key, value name and data.
  }
  throw base::EIRCannotWriteValue("Cannot install into registry. Key: %s Ident: %s Value %s",
                                  {key, name, value});
}

void WriteRegInteger(int rootNumber, const std::string& key, const std::string& name, int32_t value) {
  TvornRegistry registry(RootKeyFromNumber(rootNumber));
  try {
    if (OpenKeyRestricted(registry, key, true)) {
      registry.WriteInteger(name, value);
      return;
    }
  } catch (const base::Exception&) {
    // As above; this writer's text is the key path alone.
  }
  throw base::EIRCannotWriteValue(key);
}

std::optional<std::string> TryReadRegString(int rootNumber, const std::string& key, const std::string& name) {
  // One open and one query: a missing key fails the open, a missing value the query. Paths are read
  // again and again while files are installed, and each call is a round trip to the system.
  TvornRegistry registry(RootKeyFromNumber(rootNumber));
  if (!OpenKeyRestricted(registry, key, false)) return std::nullopt;
  return registry.ReadString(name);
}

std::string ReadRegString(int rootNumber, const std::string& key, const std::string& name,
                          const std::string& defaultValue) {
  return TryReadRegString(rootNumber, key, name).value_or(defaultValue);
}

int32_t ReadRegInteger(int rootNumber, const std::string& key, const std::string& name,
                       int32_t defaultValue) {
  TvornRegistry registry(RootKeyFromNumber(rootNumber));
  if (!OpenKeyRestricted(registry, key, false)) return defaultValue;
  return registry.ReadInteger(name).value_or(defaultValue);
}

void DeleteRegKey(int rootNumber, const std::string& key) {
  if (key.empty() || key == "\\") return;
  std::vector<std::string> subKeys;
  {
    TvornRegistry registry(RootKeyFromNumber(rootNumber));
    if (!OpenKeyRestricted(registry, key, false)) return;
    subKeys = registry.GetKeyNames();
  }
  for (const std::string& subKey : subKeys) DeleteRegKey(rootNumber, base::JoinPath(key, subKey));
  TvornRegistry registry(RootKeyFromNumber(rootNumber));
  DeleteKeyTree(registry, key);
}

}  // namespace platform
