#pragma once

#include <string_view>

#include "platform/VornRegistry.h"

namespace platform {

// Key paths: one that begins with "\" is absolute below the registry object's root key; any
// other is relative to its current key while one is open, else to the root key. They report
// failure through their result and never raise.

// Opens path with the rights to read, create subkeys and set values, so that it works for users
// who may not hold all rights on the key. With create set (and a path that is not empty), a key
// that cannot be opened so is created with all rights. On success the key becomes the current
// key of registry; a relative path is appended to the previous current path.
bool OpenKeyRestricted(TvornRegistry& registry, std::string_view path, bool create);

// True when path can be opened for reading; the current key stays as it was.
bool KeyExists(const TvornRegistry& registry, std::string_view path);

// Deletes path with every subkey below it, depth first; tells whether path itself could be
// deleted at the end. The current key stays as it was. A path naming the base key itself (empty,
// or "\" alone) is refused: it would empty a whole root.
bool DeleteKeyTree(const TvornRegistry& registry, std::string_view path);

}  // namespace platform
