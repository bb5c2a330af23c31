#pragma once

#include "base/WindowsApi.h"

#include <string>
#include <vector>

namespace platform {

// The names of the subkeys, or of the values, of an open key in the order the registry
// enumerates them. A name that cannot be read is left out; a key that cannot be listed gives an
// empty list.
std::vector<std::string> SubKeyNames(HKEY key);
std::vector<std::string> ValueNames(HKEY key);

}  // namespace platform
