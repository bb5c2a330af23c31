#include "base/WindowsApi.h"

#include "platform/WindowsVersion.h"

#include <string>

#include "base/Exceptions.h"

namespace platform {

int WindowsVersionOf(uint32_t platformId, uint32_t majorVersion, uint32_t minorVersion) {
  switch (platformId) {
    case VER_PLATFORM_WIN32s:
      return 0;
    case VER_PLATFORM_WIN32_WINDOWS:
      return 1;
    case VER_PLATFORM_WIN32_NT: {
      const std::string text = std::to_string(majorVersion) + "." + std::to_string(minorVersion);
      return text.find("3.5") != std::string::npos ? 3 : 2;
    }
    default:
      return 4;
  }
}

int WindowsVersion() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  // GetVersionExW reports the version the program is made to see (compatibility settings and
  // manifest), which is what the setup's decisions are about.
  if (!GetVersionExW(&info)) {
    throw base::EAPIRoutines("Could not get information about the current version of Windows");
  }
  return WindowsVersionOf(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
}

int SystemWindowsVersion() {
  using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
  if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
    // Through the generic function pointer type, which converts to any other without a warning.
    const auto rtlGetVersion = reinterpret_cast<TRtlGetVersion>(
        reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "RtlGetVersion")));
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (rtlGetVersion != nullptr && rtlGetVersion(&info) == 0) {
      return WindowsVersionOf(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
    }
  }
  return WindowsVersion();
}

}  // namespace platform
