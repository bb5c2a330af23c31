/*
 * Maps root numbers to predefined registry keys, and keys to names for messages, from one table. A
 * root number is simply an index into it, so reordering entries would change which root callers
 * reach.
 */
#include "platform/RootKeys.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace platform {

namespace {
struct TRootKeyEntry {
  HKEY key;
  const char* name;
};

// In the order of the root numbers.
const std::array<TRootKeyEntry, 6>& RootKeys() {
  static const std::array<TRootKeyEntry, 6> roots{{
      {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
      {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"},
      {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
      {HKEY_DYN_DATA, "HKEY_DYN_DATA"},
      {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
      {HKEY_USERS, "HKEY_USERS"},
  }};
  return roots;
}
}  // namespace

HKEY RootKeyFromNumber(int rootNumber) {
  // Tested while still signed, so that -1 is refused before the cast to size_t.
  if (rootNumber < 0 || rootNumber >= static_cast<int>(RootKeys().size())) return nullptr;
  return RootKeys()[static_cast<size_t>(rootNumber)].key;
}

std::string RootKeyName(HKEY rootKey) {
  for (const auto& entry : RootKeys()) {
    if (entry.key == rootKey) return entry.name;
  }
  // Two hex digits for each byte of a pointer; to_chars writes no NUL, hence the string built from
  // a range.
  char digits[2 * sizeof(uintptr_t)];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, reinterpret_cast<uintptr_t>(rootKey), 16).ptr;
  return "HKEY(0x" + std::string(digits, end) + ")";
}

}  // namespace platform
