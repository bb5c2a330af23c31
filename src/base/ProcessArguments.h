#pragma once

#include <string>
#include <vector>

namespace base {

// The arguments Windows passed to this process after the program name, split and unquoted as
// CommandLineToArgvW does, in UTF-8. Empty when the command line cannot be split.
std::vector<std::string> ProcessArguments();

}  // namespace base
