#pragma once

#include <string>

namespace model {

// The registry key (under HKEY_LOCAL_MACHINE, with a leading backslash) of the running
// installation's record. The installer sets it at its start; the model keeps per-component data
// below it (the local copies of downloaded archives) and the temporary file of a copy under way.
const std::string& InstallRecordKey();
void SetInstallRecordKey(const std::string& key);

// A member is written under a temporary name on its destination's volume. The record names it
// while the copy runs, or the staging directory of the install pass that holds the copies, so that
// a run that ends without any clean-up (a killed process, a power cut) leaves a trace the next run
// of the same setup can follow. One of them exists at a time, so one value of the record serves
// them all. Both do nothing without a record and never raise: a copy
// whose temporary name cannot be recorded still installs.
void RecordTemporaryFile(const std::string& path);
void ForgetTemporaryFile();

// Deletes the temporary file or staging directory that the record names, when it has the form of
// a copy's temporary file, and the entry; nothing for "".
void RemoveRecordedTemporaryFile(const std::string& recordKey);

}  // namespace model
