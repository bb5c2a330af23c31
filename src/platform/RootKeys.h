#pragma once

#include "base/WindowsApi.h"

#include <string>

namespace platform {

// The root key of a root number, as the registry routines take them: 0 HKEY_CLASSES_ROOT,
// 1 HKEY_CURRENT_CONFIG, 2 HKEY_CURRENT_USER, 3 HKEY_DYN_DATA, 4 HKEY_LOCAL_MACHINE, 5 HKEY_USERS.
// Any other number gives nullptr, which no registry call accepts.
HKEY RootKeyFromNumber(int rootNumber);

// The name of a predefined root key ("HKEY_LOCAL_MACHINE") for messages; other keys give
// "HKEY(0x...)".
std::string RootKeyName(HKEY rootKey);

}  // namespace platform
