#pragma once

#include <string>

namespace platform {

// A path in the temporary directory of Windows that no file has now: "TVS", 16 hexadecimal digits
// from the system's random generator, then extension (".bat", ".1"). Nobody can prepare a file or a
// link under it in advance. Nothing is created: the caller creates the file with fmCreateNew, so a
// name somebody took in the meantime fails cleanly instead of being written through. Raises
// EAPIRoutines "Cannot create a temporary file" when the temporary directory or the random
// generator cannot be had.
std::string UnusedTemporaryName(const std::string& extension);

// True when path has the form UnusedTemporaryName(extension) gives, directly in the temporary
// directory of Windows: the only files that a name read back from a record may delete.
bool IsInstallerTemporaryName(const std::string& path, const std::string& extension);

}  // namespace platform
