#include "platform/RegistryEnumeration.h"

#include "base/Unicode.h"

namespace platform {

namespace {
struct TKeyInfo {
  DWORD subKeyCount = 0;
  DWORD maxSubKeyLength = 0;
  DWORD valueCount = 0;
  DWORD maxValueNameLength = 0;
};

bool QueryKeyInfo(HKEY key, TKeyInfo& info) {
  return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &info.subKeyCount, &info.maxSubKeyLength, nullptr,
                          &info.valueCount, &info.maxValueNameLength, nullptr, nullptr,
                          nullptr) == ERROR_SUCCESS;
}

// Enumerates with enumerate(index, buffer, length) until the registry has no more items. The
// counts of RegQueryInfoKeyW are only a hint: a name added meanwhile may be longer, so the buffer
// grows on ERROR_MORE_DATA.
// Registry names are at most 16,383 characters; a longer one is skipped.
constexpr size_t kLongestName = 16384;

template <class Enumerate>
std::vector<std::string> CollectNames(DWORD maxLength, Enumerate enumerate) {
  std::vector<std::string> names;
  std::wstring buffer(static_cast<size_t>(maxLength) + 1, L'\0');
  for (DWORD index = 0;;) {
    auto length = static_cast<DWORD>(buffer.size());
    const LSTATUS status = enumerate(index, buffer.data(), &length);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status == ERROR_MORE_DATA && buffer.size() < kLongestName) {
      buffer.resize(kLongestName);
      continue;
    }
    if (status == ERROR_SUCCESS) {
      names.push_back(base::Narrow(std::wstring_view(buffer.data(), length)));
    } else if (status != ERROR_MORE_DATA) {
      break;  // the key itself went away or cannot be read: every further index fails alike
    }
    ++index;
  }
  return names;
}
}  // namespace

std::vector<std::string> SubKeyNames(HKEY key) {
  TKeyInfo info;
  if (!QueryKeyInfo(key, info)) return {};
  return CollectNames(info.maxSubKeyLength, [key](DWORD index, wchar_t* name, DWORD* length) {
    return RegEnumKeyExW(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
  });
}

std::vector<std::string> ValueNames(HKEY key) {
  TKeyInfo info;
  if (!QueryKeyInfo(key, info)) return {};
  return CollectNames(info.maxValueNameLength, [key](DWORD index, wchar_t* name, DWORD* length) {
    return RegEnumValueW(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
  });
}

}  // namespace platform
