// Takes the right to write away from a key of HKEY_LOCAL_MACHINE, as an administrator's policy
// would, or gives it back:
//   faults_registry_lock lock|unlock KEY
// "lock" creates the key when it is missing and leaves everyone the right to read it and its
// subkeys, nothing more; "unlock" gives everyone every right again. Exit code 0 on success;
// otherwise 1 with what failed on the standard error stream.
#include <windows.h>
// After windows.h, whose types they use.
#include <sddl.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

int Failed(const char* what, const wchar_t* key, unsigned long error) {
  std::fprintf(stderr, "faults_registry_lock: %s HKEY_LOCAL_MACHINE\\%ls failed with error %lu\n", what, key,
               error);
  return 1;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 3) {
    std::fputs("usage: faults_registry_lock lock|unlock KEY\n", stderr);
    return 2;
  }
  const std::wstring mode = arguments[1];
  const wchar_t* path = arguments[2];
  // A protected list (P) that inherits nothing from the parent; OICI: it holds for the subkeys.
  const wchar_t* rights = mode == L"lock" ? L"D:P(A;OICI;KR;;;WD)" : L"D:P(A;OICI;KA;;;WD)";
  HKEY key = nullptr;
  LONG result = RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, READ_CONTROL | WRITE_DAC, nullptr,
                                &key, nullptr);
  if (result != ERROR_SUCCESS) return Failed("opening", path, static_cast<unsigned long>(result));
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(rights, SDDL_REVISION_1, &descriptor, nullptr)) {
    return Failed("describing the rights of", path, GetLastError());
  }
  result = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
  LocalFree(descriptor);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS)
    return Failed("setting the rights of", path, static_cast<unsigned long>(result));
  return 0;
}
