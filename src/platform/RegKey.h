#pragma once

#include "base/WindowsApi.h"

#include "base/UniqueHandle.h"

namespace platform {

struct TRegKeyTraits {
  using Handle = HKEY;
  static Handle None() { return nullptr; }
  static bool IsValid(Handle key) { return key != nullptr; }
  static void Close(Handle key) { RegCloseKey(key); }
};

// Owns an open registry key and closes it when it goes. The predefined root keys are never
// owned: they are passed around as plain HKEY values.
using TRegKey = base::TUniqueHandle<TRegKeyTraits>;

}  // namespace platform
