#pragma once

#include <string>

namespace archive {

// The full path of the running program's own executable file.
std::string ProgramFileName();

}  // namespace archive
