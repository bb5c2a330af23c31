#pragma once

#include <string>

namespace platform {

// Windows' short (8.3) form of path; empty when Windows gives none (a missing file, say).
std::string ShortPathName(const std::string& path);

}  // namespace platform
