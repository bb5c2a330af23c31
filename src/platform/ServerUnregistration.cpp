/*
 * Has a COM server remove its own registration, either by a call into its DLL within this process
 * or by running its program hidden with a time limit. A DLL's result code decides success; for a
 * program it is ending in time that counts.
 */
#include "platform/ServerUnregistration.h"

#include "base/WindowsApi.h"

#include <optional>

#include "base/Exceptions.h"
#include "base/Format.h"
#include "base/Paths.h"
#include "base/Strings.h"
#include "base/Unicode.h"
#include "platform/Library.h"
#include "platform/OleSession.h"
#include "platform/Win32Error.h"

namespace platform {

namespace {
using TDllUnregisterServer = HRESULT(WINAPI*)();
}  // namespace

bool UnregisterDllServer(const std::string& path) {
  // A server that needs OLE for its unregistration fails without it; the others do not care.
  std::optional<TOleSession> ole;
  // A failure here leaves ole empty and the unregistration goes on. Since ole is declared before
  // library, it is destroyed after it.
  try {
    ole.emplace();
  } catch (const base::Exception&) {
  }
  const TLibrary library(path);
  const FARPROC entry = library.FindProcedure("DllUnregisterServer");
  if (entry == nullptr) return false;
  const auto unregisterServer = reinterpret_cast<TDllUnregisterServer>(reinterpret_cast<void (*)()>(entry));
  const HRESULT result = unregisterServer();
  // Any nonzero result raises, even success codes such as S_FALSE. The message shows it signed:
  // 0x80004005 appears as -2147467259.
  if (result != 0) {
    throw base::EAPIRoutines("The DllUnregisterServer function of %s returned %d",
                             {path, static_cast<int32_t>(result)});
  }
  return true;
}

void UnregisterExeServer(const std::string& path, unsigned timeoutMilliseconds) {
  // Kept in a non-const string because CreateProcessW may modify its command line.
  std::wstring commandLine = L"\"" + base::Widen(path) + L"\" /UNREGSERVER";
  const std::wstring directory = base::Widen(base::RemoveBackslash(base::ExtractFilePath(path)));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(base::Widen(path).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      directory.c_str(), &startup, &process)) {
    throw EWin32Error(base::Format("Cannot start the server %s to unregister it", {path}), GetLastError());
  }
  CloseHandle(process.hThread);
  const DWORD waited = WaitForSingleObject(process.hProcess, timeoutMilliseconds);
  // Closed before the result is tested, so the throw below leaks nothing. After a timeout the
  // server keeps running.
  CloseHandle(process.hProcess);
  if (waited != WAIT_OBJECT_0) {
    // Whole seconds, rounded down: 2500 ms is reported as 2.
    throw base::EAPIRoutines("The server %s did not end its unregistration within %d seconds",
                             {path, static_cast<int32_t>(timeoutMilliseconds / 1000)});
  }
}

}  // namespace platform
