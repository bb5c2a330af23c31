#pragma once

#include "base/WindowsApi.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RegKey.h"

namespace platform {

// A registry object: a root key, the key currently open below it with its path, and the
// lazy-write flag that decides whether closing the key also flushes it to disk. The routines of
// RegistryKeys.h open, test and delete keys on it; its own members read, write and list the
// values and subkeys of the current key.
//
// Each build sees the registry view of its own architecture (no KEY_WOW64_* flag is passed): the
// shipped 32-bit build the 32-bit view of a 64-bit Windows, as a 32-bit setup always has, and
// the 64-bit test build the 64-bit view.
class TvornRegistry {
 public:
  // The root is HKEY_CURRENT_USER, no key is open and lazy write is on.
  TvornRegistry() = default;
  explicit TvornRegistry(HKEY rootKey) : rootKey_(rootKey) {}
  TvornRegistry(const TvornRegistry&) = delete;
  TvornRegistry& operator=(const TvornRegistry&) = delete;
  ~TvornRegistry() { CloseKey(); }

  HKEY RootKey() const { return rootKey_; }
  // Closes the current key first: its path would mean nothing under another root.
  void SetRootKey(HKEY rootKey);
  // nullptr when no key is open.
  HKEY CurrentKey() const { return currentKey_.Get(); }
  // The current key's path below the root, without a leading backslash.
  const std::string& CurrentPath() const { return currentPath_; }
  bool LazyWrite() const { return lazyWrite_; }
  void SetLazyWrite(bool lazyWrite) { lazyWrite_ = lazyWrite; }

  // The key a path starts from: the current key for a relative path while one is open, else
  // the root key.
  HKEY BaseKey(bool relative) const;
  // Makes key, whose path below the root is path, the current key; the previous one is closed.
  void ChangeKey(TRegKey key, std::string path);
  // Closes the current key, flushing it first unless LazyWrite is set.
  void CloseKey();

  // Values of the current key. The readers give nothing when no key is open, the value is
  // missing, or it is not of the reader's type; they never raise.
  bool ValueExists(std::string_view name) const;
  // REG_SZ or REG_EXPAND_SZ (not expanded), up to the first NUL.
  std::optional<std::string> ReadString(std::string_view name) const;
  // REG_DWORD.
  std::optional<int32_t> ReadInteger(std::string_view name) const;
  // REG_BINARY.
  std::optional<std::vector<uint8_t>> ReadBinaryData(std::string_view name) const;
  // A date-time stored as REG_BINARY of exactly 8 bytes: an IEEE double, little-endian.
  std::optional<double> ReadDateTime(std::string_view name) const;

  // The writers raise EWin32Error naming the value and the key, or EAPIRoutines when no key is
  // open.
  void WriteString(std::string_view name, std::string_view value);
  void WriteInteger(std::string_view name, int32_t value);
  void WriteBinaryData(std::string_view name, std::span<const uint8_t> data);
  void WriteDateTime(std::string_view name, double value);
  // True when the value existed and is gone.
  bool DeleteValue(std::string_view name);

  // Names of the current key's values and subkeys in the order the registry enumerates them;
  // empty when no key is open.
  std::vector<std::string> GetValueNames() const;
  std::vector<std::string> GetKeyNames() const;
  bool HasSubKeys() const;

  // The current key for messages: root name and path ("HKEY_LOCAL_MACHINE\SOFTWARE\Tarvenic").
  std::string CurrentKeyDisplayName() const;

 private:
  void WriteValue(std::string_view name, DWORD type, const void* data, size_t size);
  struct TRawValue {
    DWORD type = REG_NONE;
    std::vector<uint8_t> data;
  };
  // The type and data of a value; nothing when it cannot be read.
  std::optional<TRawValue> ReadValue(std::string_view name) const;
  static constexpr DWORD kFirstReadSize = 256;

  HKEY rootKey_ = HKEY_CURRENT_USER;
  TRegKey currentKey_;
  std::string currentPath_;
  bool lazyWrite_ = true;
};

}  // namespace platform
