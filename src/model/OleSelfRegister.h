#pragma once

#include <string>

namespace model {

// Whether the file at path declares itself a self-registering server: its version information
// has a first translation, and the string table of that language and code page holds an
// "OLESelfRegister" entry. False for a file without (readable) version information; never raises.
bool SourceHasOleSelfRegister(const std::string& path);

}  // namespace model
