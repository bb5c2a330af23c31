// A self-registering server of the tests' own. Its DllRegisterServer records the registration in
// the registry: a value named by the DLL's own path whose data is the current directory at the
// time. Built with SERVER_FAILS, it refuses with E_FAIL instead. Its DllUnregisterServer removes
// that value again, and the keys it leaves empty.
#include <windows.h>

#include <string>

namespace {
constexpr const wchar_t* kRegistrationsKey = L"Software\\TarvenicTest\\model\\servers";
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer();
extern "C" __declspec(dllexport) HRESULT __stdcall DllUnregisterServer();

namespace {
bool OwnPath(wchar_t (&path)[MAX_PATH]) {
  HMODULE self = nullptr;
  return GetModuleHandleExW(
             GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
             reinterpret_cast<LPCWSTR>(&DllUnregisterServer), &self) &&
         GetModuleFileNameW(self, path, MAX_PATH) != 0;
}

void DeleteIfEmpty(const wchar_t* key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) return;
  DWORD subkeys = 1;
  DWORD values = 1;
  RegQueryInfoKeyW(handle, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                   nullptr, nullptr);
  RegCloseKey(handle);
  if (subkeys == 0 && values == 0) RegDeleteKeyW(HKEY_LOCAL_MACHINE, key);
}
}  // namespace

HRESULT __stdcall DllUnregisterServer() {
  wchar_t path[MAX_PATH] = {};
  if (!OwnPath(path)) return E_UNEXPECTED;
  RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kRegistrationsKey, path);
  for (const wchar_t* key : {kRegistrationsKey, L"Software\\TarvenicTest\\model", L"Software\\TarvenicTest"})
    DeleteIfEmpty(key);
  return S_OK;
}

HRESULT __stdcall DllRegisterServer() {
#ifdef SERVER_FAILS
  return E_FAIL;
#else
  HMODULE self = nullptr;
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(&DllRegisterServer), &self)) {
    return E_UNEXPECTED;
  }
  wchar_t path[MAX_PATH] = {};
  wchar_t directory[MAX_PATH] = {};
  if (GetModuleFileNameW(self, path, MAX_PATH) == 0 || GetCurrentDirectoryW(MAX_PATH, directory) == 0) {
    return E_UNEXPECTED;
  }
  const std::wstring data = directory;
  const LSTATUS status = RegSetKeyValueW(HKEY_LOCAL_MACHINE, kRegistrationsKey, path, REG_SZ, data.c_str(),
                                         static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  return status == ERROR_SUCCESS ? S_OK : E_FAIL;
#endif
}
