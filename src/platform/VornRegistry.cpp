/*
 * Reads, writes and lists the values of one open registry key through the wide-character Win32
 * calls, converting names on the way in. Typed readers go through ReadValue, which fetches raw
 * bytes and their type, and then decode them; typed writers encode first and end in WriteValue.
 * All of them work on currentKey_, which ChangeKey must have set beforehand. With no key open,
 * reads, listings and deletion give an empty or false result, while writes raise.
 */
#include "platform/VornRegistry.h"

#include <cstring>

#include "base/Exceptions.h"
#include "base/Format.h"
#include "base/Unicode.h"
#include "platform/RegistryEnumeration.h"
#include "platform/RegistryValues.h"
#include "platform/RootKeys.h"
#include "platform/Win32Error.h"

namespace platform {

// ReadValue hands the type Windows reports straight to the decoders, so these constants must equal
// the system's numbers.
static_assert(kRegString == REG_SZ && kRegExpandString == REG_EXPAND_SZ && kRegBinary == REG_BINARY &&
              kRegInteger == REG_DWORD);

void TvornRegistry::SetRootKey(HKEY rootKey) {
  CloseKey();
  // Only the handle value is stored; CloseKey resets currentKey_ alone and never closes a root.
  rootKey_ = rootKey;
}

HKEY TvornRegistry::BaseKey(bool relative) const {
  return relative && currentKey_.IsValid() ? currentKey_.Get() : rootKey_;
}

// Both parameters are taken by value, so a path copied from currentPath_ survives the clearing in
// CloseKey.
void TvornRegistry::ChangeKey(TRegKey key, std::string path) {
  CloseKey();
  currentKey_ = std::move(key);
  currentPath_ = std::move(path);
}

void TvornRegistry::CloseKey() {
  // The flush needs a live handle, so it precedes Reset. The flag counts as it stands at closing
  // time, and a failed flush is ignored.
  if (currentKey_.IsValid() && !lazyWrite_) RegFlushKey(currentKey_.Get());
  currentKey_.Reset();
  currentPath_.clear();
}

std::optional<TvornRegistry::TRawValue> TvornRegistry::ReadValue(std::string_view name) const {
  if (!currentKey_.IsValid()) return std::nullopt;
  const std::wstring wideName = base::Widen(name);
  TRawValue value;
  // Most values fit a small buffer and come in one query, where asking for the size first took
  // two round trips to the registry. A larger value says its size; it may still grow between that
  // answer and the next query, so a few more tries then.
  DWORD size = kFirstReadSize;
  for (int attempt = 0; attempt < 5; ++attempt) {
    value.data.resize(size);
    DWORD received = size;
    const LSTATUS status = RegQueryValueExW(currentKey_.Get(), wideName.c_str(), nullptr, &value.type,
                                            value.data.data(), &received);
    // The buffer is cut to the bytes received; a value without data yields an empty vector, which
    // still differs from nullopt.
    if (status == ERROR_SUCCESS) {
      value.data.resize(received);
      return value;
    }
    // A 1000-byte value fails the first query with received at 1000, and the second pass succeeds
    // with that size. If the reported size is no larger than the buffer, retrying could not help,
    // so the loop ends.
    if (status != ERROR_MORE_DATA || received <= size) return std::nullopt;
    size = received;
  }
  return std::nullopt;
}

bool TvornRegistry::ValueExists(std::string_view name) const {
  if (!currentKey_.IsValid()) return false;
  const std::wstring wideName = base::Widen(name);
  // Null type, data and size pointers make this a test of existence alone, whatever the value's
  // type.
  return RegQueryValueExW(currentKey_.Get(), wideName.c_str(), nullptr, nullptr, nullptr, nullptr) ==
         ERROR_SUCCESS;
}

std::optional<std::string> TvornRegistry::ReadString(std::string_view name) const {
  const auto value = ReadValue(name);
  if (!value) return std::nullopt;
  return DecodeRegistryString(value->type, value->data);
}

std::optional<int32_t> TvornRegistry::ReadInteger(std::string_view name) const {
  const auto value = ReadValue(name);
  if (!value) return std::nullopt;
  return DecodeRegistryInteger(value->type, value->data);
}

std::optional<std::vector<uint8_t>> TvornRegistry::ReadBinaryData(std::string_view name) const {
  auto value = ReadValue(name);
  // The type is checked here because no decoder follows to refuse other types.
  if (!value || value->type != REG_BINARY) return std::nullopt;
  return std::move(value->data);
}

std::optional<double> TvornRegistry::ReadDateTime(std::string_view name) const {
  const auto value = ReadValue(name);
  if (!value) return std::nullopt;
  return DecodeRegistryDateTime(value->type, value->data);
}

void TvornRegistry::WriteValue(std::string_view name, DWORD type, const void* data, size_t size) {
  if (!currentKey_.IsValid()) {
    throw base::EAPIRoutines("Cannot write the registry value \"%s\": no registry key is open", {name});
  }
  const std::wstring wideName = base::Widen(name);
  const LSTATUS status = RegSetValueExW(currentKey_.Get(), wideName.c_str(), 0, type,
                                        static_cast<const BYTE*>(data), static_cast<DWORD>(size));
  if (status != ERROR_SUCCESS) {
    // Registry functions return their error code instead of setting the thread's last error, so
    // status is passed on directly.
    throw EWin32Error(
        base::Format("Cannot write the registry value \"%s\" of %s", {name, CurrentKeyDisplayName()}),
        static_cast<uint32_t>(status));
  }
}

void TvornRegistry::WriteString(std::string_view name, std::string_view value) {
  const std::vector<uint8_t> bytes = EncodeRegistryString(std::string(value));
  WriteValue(name, REG_SZ, bytes.data(), bytes.size());
}

void TvornRegistry::WriteInteger(std::string_view name, int32_t value) {
  const std::vector<uint8_t> bytes = EncodeRegistryInteger(value);
  WriteValue(name, REG_DWORD, bytes.data(), bytes.size());
}

void TvornRegistry::WriteBinaryData(std::string_view name, std::span<const uint8_t> data) {
  WriteValue(name, REG_BINARY, data.data(), data.size());
}

void TvornRegistry::WriteDateTime(std::string_view name, double value) {
  WriteBinaryData(name, EncodeRegistryDateTime(value));
}

bool TvornRegistry::DeleteValue(std::string_view name) {
  if (!currentKey_.IsValid()) return false;
  const std::wstring wideName = base::Widen(name);
  // A missing value and a refused deletion both give false.
  return RegDeleteValueW(currentKey_.Get(), wideName.c_str()) == ERROR_SUCCESS;
}

std::vector<std::string> TvornRegistry::GetValueNames() const {
  return currentKey_.IsValid() ? ValueNames(currentKey_.Get()) : std::vector<std::string>{};
}

std::vector<std::string> TvornRegistry::GetKeyNames() const {
  return currentKey_.IsValid() ? SubKeyNames(currentKey_.Get()) : std::vector<std::string>{};
}

bool TvornRegistry::HasSubKeys() const {
  DWORD subKeyCount = 0;
  // The key's own count saves an enumeration; a failed query reads as no subkeys.
  return currentKey_.IsValid() &&
         RegQueryInfoKeyW(currentKey_.Get(), nullptr, nullptr, nullptr, &subKeyCount, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
         subKeyCount > 0;
}

std::string TvornRegistry::CurrentKeyDisplayName() const {
  std::string name = RootKeyName(rootKey_);
  // With no key open the path is empty and the root name stands alone, without a trailing
  // backslash.
  if (!currentPath_.empty()) name += "\\" + currentPath_;
  return name;
}

}  // namespace platform
