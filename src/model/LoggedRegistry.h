#pragma once

#include <string>

namespace model {

// Registry writes of an installation that the uninstaller must be able to undo. Each one works
// as platform::WriteRegString does on HKEY_LOCAL_MACHINE (key paths as there, "\Software\...")
// and tells the installation log, under scope, which keys it created and what the value held
// before.
void WriteLoggedRegString(const std::string& scope, const std::string& key, const std::string& name,
                          const std::string& value);

// The log's name of a key of HKEY_LOCAL_MACHINE: "HKEY_LOCAL_MACHINE\Software\...".
std::string LoggedKeyName(const std::string& key);

}  // namespace model
