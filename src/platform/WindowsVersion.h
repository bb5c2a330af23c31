#pragma once

#include <cstdint>

namespace platform {

// The Windows family: 0 Win32s, 1 the Windows 95 family, 2 Windows NT, 3 Windows NT 3.5 and 3.51,
// 4 any other platform. Raises EAPIRoutines "Could not get information about the current version
// of Windows" when the system will not tell.
int WindowsVersion();

// The family of a platform id (VER_PLATFORM_*) and version number: NT counts as 3 when the text
// "<major>.<minor>" contains "3.5".
int WindowsVersionOf(uint32_t platformId, uint32_t majorVersion, uint32_t minorVersion);

}  // namespace platform
