#pragma once

#include <string>

namespace platform {

enum class TWindowShow { wsHidden, wsShown };

// Starts the program at programPath with arguments (already quoted as the program needs them)
// and does not wait for it; the handles of the new process are closed at once. The program is
// named by its path, never searched for, and the path is quoted in the command line, so a path
// with blanks stays one argument. A batch file (".bat", ".cmd") runs in the system's command
// interpreter. Raises EWin32Error naming the program when it cannot be started.
void StartProgram(const std::string& programPath, const std::string& arguments, TWindowShow show);

}  // namespace platform
