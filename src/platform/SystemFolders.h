#pragma once

#include <string>

namespace platform {

// The Windows system directory, without a trailing backslash. Raises EAPIRoutines
// "Could not retrieve the system directroy from windows".
std::string SystemFolder();

// The Windows directory, without a trailing backslash. Raises EAPIRoutines
// "Could not retrieve the windows directory from windows".
std::string WindowsFolder();

// The full path of the running program file.
std::string ProgramFilePath();

}  // namespace platform
