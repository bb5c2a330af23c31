#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Registry routines that work through a registry object of their own on the root of a root
// number (RootKeys.h); key paths as in RegistryKeys.h.

// Open (creating) key and write a string value. Any failure raises EIRCannotWriteValue
// "Cannot install into registry. Key: <key> Ident: <name> Value <value>".
void WriteRegString(int rootNumber, const std::string& key, const std::string& name,
                    const std::string& value);
// The same for a 32-bit number; the error's text is the key path alone.
void WriteRegInteger(int rootNumber, const std::string& key, const std::string& name, int32_t value);

// The value when the key exists and opens and the value exists and is of the reader's type, else
// defaultValue. They never raise and never create the key.
std::string ReadRegString(int rootNumber, const std::string& key, const std::string& name,
                          const std::string& defaultValue);
int32_t ReadRegInteger(int rootNumber, const std::string& key, const std::string& name, int32_t defaultValue);
// ReadRegString for callers whose default is costly or may fail: nothing where it gives the
// default.
std::optional<std::string> TryReadRegString(int rootNumber, const std::string& key, const std::string& name);

// Deletes key with everything below it, each subkey through this routine first; nothing happens
// when the key cannot be opened. Errors are ignored. A key path naming the root itself is
// refused.
void DeleteRegKey(int rootNumber, const std::string& key);

}  // namespace platform
