#pragma once

#include <string>

namespace model {

// The registry key (under HKEY_LOCAL_MACHINE, with a leading backslash) of the running
// installation's record. The installer sets it at its start; the model keeps per-component data
// below it (the local copies of downloaded archives) and the temporary file of a copy under way.
const std::string& InstallRecordKey();
void SetInstallRecordKey(const std::string& key);

// A member is written under a temporary name beside its destination. The record names it while
// the copy runs, so that a run that ends without any clean-up (a killed process, a power cut)
// leaves a trace the next run of the same setup can follow. Copies run one at a time, so one
// value of the record serves them all. Both do nothing without a record and never raise: a copy
// whose temporary name cannot be recorded still installs.
void RecordTemporaryFile(const std::string& path);
void ForgetTemporaryFile();

// Deletes the temporary file that the record names, when it has the form of a copy's temporary
// file, and the entry; nothing for "".
void RemoveRecordedTemporaryFile(const std::string& recordKey);

}  // namespace model
