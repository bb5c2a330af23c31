#pragma once

#include <string>

namespace platform {

// Creates directory (whose parent must exist) with an access list of its own: full control for the
// current user, the system account and the administrators, passed on to everything made inside,
// and nothing taken over from the parent (a temporary directory lets every user add files). False,
// with the system's reason in GetLastError, when it cannot be created; ERROR_ALREADY_EXISTS when
// the name is taken, by a directory, a file or a link.
bool CreatePrivateDirectory(const std::string& directory);

// True when the access list of directory lets anybody but the current user, the system account
// and the administrators add, change or delete files in it, or when the directory has no access
// list at all (which lets everybody do everything) or cannot be read.
bool OthersMayWriteInto(const std::string& directory);

}  // namespace platform
