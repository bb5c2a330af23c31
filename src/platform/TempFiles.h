#pragma once

#include <string>

namespace platform {

// A new unique file name in the temporary directory, made by Windows: "bat" followed by
// hexadecimal digits, extension ".tmp". Windows creates the empty file; unless keep is set it is
// deleted again and only the name is returned. Raises EAPIRoutines "Cannot create a temporary
// file" when the temporary directory or the name cannot be had.
std::string TempFileName(bool keep);

}  // namespace platform
