/*
 * Asks Windows to reboot, choosing the way by the version number it reads first. One family gets
 * the request directly, while the NT family must first have the shutdown privilege enabled in the
 * process token.
 */
#include "engine/WindowsRestart.h"

#include "base/WindowsApi.h"

#include <exception>

#include "base/UniqueHandle.h"
#include "platform/OwnedHandle.h"
#include "platform/WindowsVersion.h"

namespace engine {

namespace {

constexpr int kWindows95Family = 1;
constexpr int kWindowsNt = 2;

bool EnableShutdownPrivilege() {
  HANDLE rawToken = nullptr;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &rawToken) == FALSE) {
    return false;
  }
  // Owned from here on, so that both returns below release the token.
  platform::TOwnedHandle token(rawToken);
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  // Fills in the privilege's identifier, which is looked up by name because it is assigned by the
  // running system.
  if (LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid) == FALSE) {
    return false;
  }
  return AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr) != FALSE;
}

}  // namespace

bool RequestWindowsRestart() {
  int family = 0;
  try {
    family = platform::WindowsVersion();
  } catch (const std::exception&) {
    return false;
  }
  if (family == kWindows95Family) return ExitWindowsEx(EWX_REBOOT, 0) != FALSE;
  if (family == kWindowsNt && EnableShutdownPrivilege()) return ExitWindowsEx(EWX_REBOOT, 0) != FALSE;
  return false;
}

}  // namespace engine
