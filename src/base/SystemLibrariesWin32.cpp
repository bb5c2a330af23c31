#include "base/SystemLibraries.h"

#include <string>
#include <string_view>

#include "base/Exceptions.h"
#include "base/Unicode.h"

namespace base {

namespace {

std::string SystemDirectory() {
  // Windows keeps its system directory within MAX_PATH.
  wchar_t path[MAX_PATH + 1];
  const UINT length = GetSystemDirectoryW(path, MAX_PATH + 1);
  if (length == 0 || length > MAX_PATH) {
    throw EAPIRoutines("Cannot find the system directory (system error %d)",
                       {static_cast<int>(GetLastError())});
  }
  return Narrow(std::wstring_view(path, length));
}

}  // namespace

void RestrictLibrarySearchToSystem() {
  // Takes the current directory out of the search too, where SetDefaultDllDirectories is missing.
  SetDllDirectoryW(L"");
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) return;
  using TSetDefaultDllDirectories = BOOL(WINAPI*)(DWORD);
  // Missing before Windows 8 without its update; then SetDllDirectoryW is what there is, and the
  // libraries loaded by full path below are what keeps the program's directory out.
  const auto setDefault = reinterpret_cast<TSetDefaultDllDirectories>(
      reinterpret_cast<void (*)()>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
  if (setDefault != nullptr) setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

HMODULE SystemLibrary(const std::string& fileName) {
  const std::string path = SystemDirectory() + "\\" + fileName;
  // The libraries it imports in turn are looked for beside it, in the system directory.
  HMODULE library = LoadLibraryExW(Widen(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (library == nullptr) {
    throw EAPIRoutines("Cannot load the system library \"%s\" (system error %d)",
                       {path, static_cast<int>(GetLastError())});
  }
  return library;
}

FARPROC SystemProcedure(const std::string& fileName, const char* name) {
  const FARPROC procedure = GetProcAddress(SystemLibrary(fileName), name);
  if (procedure == nullptr) {
    throw EAPIRoutines("Cannot find the procedure %s in the system library \"%s\"",
                       {std::string(name), fileName});
  }
  return procedure;
}

}  // namespace base
