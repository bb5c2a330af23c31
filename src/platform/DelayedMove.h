#pragma once

#include <string>

namespace platform {

// Has Windows move source onto destination, replacing it, when it next starts: the way to
// replace a file that is in use. Raises EWin32Error naming both files when the move cannot be
// scheduled (the system refuses it, or the caller lacks the rights).
void MoveFileAtRestart(const std::string& source, const std::string& destination);

}  // namespace platform
