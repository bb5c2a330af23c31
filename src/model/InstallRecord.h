#pragma once

#include <string>

namespace model {

// The registry key (under HKEY_LOCAL_MACHINE, with a leading backslash) of the running
// installation's record. The installer sets it at its start; the model keeps per-component data
// below it (the local copies of downloaded archives, the temporary file of a copy under way).
const std::string& InstallRecordKey();
void SetInstallRecordKey(const std::string& key);

// A member is written under a temporary name beside its destination. Its name stays in the
// record's subkey of the component while the copy runs, so that a run that ends without any
// clean-up (a killed process, a power cut) leaves a trace the next run of the same setup can
// follow. Both do nothing without a record or a name and never raise: a copy whose temporary
// name cannot be recorded still installs.
void RecordTemporaryFile(const std::string& component, const std::string& path);
void ForgetTemporaryFile(const std::string& component);

// Deletes the temporary files that the components' subkeys of the record name, and their
// entries; nothing for "".
void RemoveRecordedTemporaryFiles(const std::string& recordKey);

}  // namespace model
