#pragma once

#include <string>

namespace model {

// The registry key (under HKEY_LOCAL_MACHINE, with a leading backslash) of the running
// installation's record. The installer sets it at its start; the model keeps per-component data
// below it (the local copies of downloaded archives).
const std::string& InstallRecordKey();
void SetInstallRecordKey(const std::string& key);

}  // namespace model
