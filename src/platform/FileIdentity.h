#pragma once

#include <string>

namespace platform {

// Whether two paths name the same existing file, whatever their spelling: case, short (8.3) or
// long names, relative parts. False when either cannot be opened.
bool IsSameExistingFile(const std::string& a, const std::string& b);

}  // namespace platform
