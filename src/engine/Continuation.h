#pragma once

#include <string>

#include "engine/CommandLine.h"

namespace engine {

// The RunOnce value (HKEY_LOCAL_MACHINE) that restarts the installer after the restart of Windows,
// or this name followed by 1, 2 ... when it is taken.
inline constexpr const char* kContinuationValue = "TarvenicUnfinished";

// The command line that continues the installation after the restart: the program file, -r,
// with -e the self-extracting setup's file name, -s its directory, -c when given, and -q when
// given, so that an unattended installation also ends unattended. Every argument but -r, -c and
// -q is quoted; the directory loses its trailing backslash, which would
// otherwise escape the closing quote.
std::string ContinuationCommandLine(const std::string& programFile, const std::string& setupPath,
                                    const TSwitches& switches);

}  // namespace engine
