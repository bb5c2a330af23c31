#pragma once

#include <string>

namespace platform {

// Writes text and a line end to the standard error stream of the process, for a caller that
// runs the program unattended and has no one to read a message box. A GUI program has such a
// stream only when its caller handed one over (a redirection, a pipe); otherwise the text goes to
// the console of the parent process, when it has one, and else nowhere. A console gets the text
// as UTF-16, a file or a pipe as UTF-8.
void WriteStandardError(const std::string& text);

}  // namespace platform
