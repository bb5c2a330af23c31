#pragma once

#include <string>

namespace platform {

// The key below HKEY_LOCAL_MACHINE whose values Windows runs once at its next start.
inline constexpr const char* kRunOnceKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

// Writes data (a command line) as a RunOnce value of HKEY_LOCAL_MACHINE named name, or, with
// unique set, the first of name, name1, name2 ... that is not taken; the key is flushed to disk.
// False when anything fails.
bool AddRunOnce(const std::string& name, const std::string& data, bool unique);

}  // namespace platform
