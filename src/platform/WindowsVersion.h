#pragma once

#include <cstdint>

namespace platform {

// The Windows family: 0 Win32s, 1 the Windows 95 family, 2 Windows NT, 3 Windows NT 3.5 and 3.51,
// 4 any other platform. Raises EAPIRoutines "Could not get information about the current version
// of Windows" when the system will not tell.
int WindowsVersion();

// The family of the system itself, numbered as WindowsVersion. Compatibility settings make
// GetVersionEx report the version they imitate (a Windows 95 setting on NT reports the Windows 95
// family); the kernel's own version query reports the system. Where the system has no such query
// (the Windows 95 family), it is WindowsVersion.
int SystemWindowsVersion();

// The family of a platform id (VER_PLATFORM_*) and version number: NT counts as 3 when the text
// "<major>.<minor>" contains "3.5".
int WindowsVersionOf(uint32_t platformId, uint32_t majorVersion, uint32_t minorVersion);

}  // namespace platform
