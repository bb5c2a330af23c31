#include "platform/RegistryKeys.h"

#include <string>

#include "base/Unicode.h"
#include "platform/RegistryEnumeration.h"

namespace platform {

namespace {
constexpr REGSAM kRestrictedAccess = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;

struct TKeyPath {
  bool relative = true;
  std::string subPath;  // without the leading backslash of an absolute path
};

TKeyPath SplitKeyPath(std::string_view path) {
  if (!path.empty() && path.front() == '\\') return {false, std::string(path.substr(1))};
  return {true, std::string(path)};
}

// A symbolic link key carries its target in this value, of type REG_LINK.
constexpr const wchar_t* kLinkTargetValue = L"SymbolicLinkValue";

bool IsLinkKey(HKEY key) {
  DWORD type = REG_NONE;
  return RegQueryValueExW(key, kLinkTargetValue, nullptr, &type, nullptr, nullptr) == ERROR_SUCCESS &&
         type == REG_LINK;
}

// RegDeleteKeyW opens what it deletes by name and so follows a link to its target; only the
// native call on a handle opened as the link itself removes the link alone.
bool DeleteOpenedLink(HKEY link) {
  using TNtDeleteKey = LONG(NTAPI*)(HANDLE);
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  // Through a pointer to a function without parameters, which any function pointer converts from.
  const auto deleteKey = ntdll == nullptr ? nullptr
                                          : reinterpret_cast<TNtDeleteKey>(reinterpret_cast<void (*)()>(
                                                GetProcAddress(ntdll, "NtDeleteKey")));
  return deleteKey != nullptr && deleteKey(link) >= 0;
}

// Deletes name below parent with its whole tree. The names are listed before anything is
// deleted, so that a deletion cannot make the enumeration pass over a sibling. Every key is opened
// as itself, never through a link: a link in the tree is removed, and what it points to stays.
bool DeleteTree(HKEY parent, const std::wstring& name) {
  TRegKey key;
  if (RegOpenKeyExW(parent, name.c_str(), REG_OPTION_OPEN_LINK, KEY_ALL_ACCESS, key.Receive()) ==
      ERROR_SUCCESS) {
    if (IsLinkKey(key.Get())) return DeleteOpenedLink(key.Get());
    for (const std::string& subKey : SubKeyNames(key.Get())) DeleteTree(key.Get(), base::Widen(subKey));
    key.Reset();
  }
  return RegDeleteKeyW(parent, name.c_str()) == ERROR_SUCCESS;
}
}  // namespace

bool OpenKeyRestricted(TvornRegistry& registry, std::string_view path, bool create) {
  const TKeyPath keyPath = SplitKeyPath(path);
  const HKEY baseKey = registry.BaseKey(keyPath.relative);
  const std::wstring subPath = base::Widen(keyPath.subPath);
  TRegKey key;
  bool opened = RegOpenKeyExW(baseKey, subPath.c_str(), 0, kRestrictedAccess, key.Receive()) == ERROR_SUCCESS;
  if (!opened && create && !subPath.empty()) {
    opened = RegCreateKeyExW(baseKey, subPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, key.Receive(), nullptr) == ERROR_SUCCESS;
  }
  if (!opened) return false;
  std::string fullPath = keyPath.subPath;
  if (keyPath.relative && registry.CurrentKey() != nullptr && !registry.CurrentPath().empty()) {
    fullPath =
        keyPath.subPath.empty() ? registry.CurrentPath() : registry.CurrentPath() + "\\" + keyPath.subPath;
  }
  registry.ChangeKey(std::move(key), std::move(fullPath));
  return true;
}

bool KeyExists(const TvornRegistry& registry, std::string_view path) {
  const TKeyPath keyPath = SplitKeyPath(path);
  TRegKey key;
  return RegOpenKeyExW(registry.BaseKey(keyPath.relative), base::Widen(keyPath.subPath).c_str(), 0, KEY_READ,
                       key.Receive()) == ERROR_SUCCESS;
}

bool DeleteKeyTree(const TvornRegistry& registry, std::string_view path) {
  const TKeyPath keyPath = SplitKeyPath(path);
  if (keyPath.subPath.empty()) return false;
  return DeleteTree(registry.BaseKey(keyPath.relative), base::Widen(keyPath.subPath));
}

}  // namespace platform
