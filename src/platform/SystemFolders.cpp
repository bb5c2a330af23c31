#include "base/WindowsApi.h"

#include "platform/SystemFolders.h"

#include "base/Exceptions.h"
#include "base/Strings.h"
#include "base/Unicode.h"
#include "platform/Win32Error.h"

namespace platform {

namespace {
// Calls getter(buffer, size) the way the directory functions work: the length on success, the
// size needed when the buffer is too small, 0 on failure. Empty on failure.
template <class Getter>
std::wstring QueryPath(Getter getter) {
  UINT capacity = MAX_PATH + 1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::wstring buffer(capacity, L'\0');
    const UINT length = getter(buffer.data(), capacity);
    if (length == 0) return {};
    if (length < capacity) {
      buffer.resize(length);
      return buffer;
    }
    capacity = length + 1;
  }
  return {};
}
}  // namespace

std::string SystemFolder() {
  const std::wstring path =
      QueryPath([](wchar_t* buffer, UINT size) { return GetSystemDirectoryW(buffer, size); });
  if (path.empty()) throw base::EAPIRoutines("Could not retrieve the system directroy from windows");
  return base::RemoveBackslash(base::Narrow(path));
}

std::string WindowsFolder() {
  const std::wstring path =
      QueryPath([](wchar_t* buffer, UINT size) { return GetWindowsDirectoryW(buffer, size); });
  if (path.empty()) throw base::EAPIRoutines("Could not retrieve the windows directory from windows");
  return base::RemoveBackslash(base::Narrow(path));
}

std::string ProgramFilePath() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) RaiseLastWin32Error("Cannot get the path of the running program");
    // A path that fills the buffer may have been cut: try a larger one.
    if (length < buffer.size()) return base::Narrow(std::wstring_view(buffer.data(), length));
    if (buffer.size() >= 32768) RaiseLastWin32Error("Cannot get the path of the running program");
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace platform
