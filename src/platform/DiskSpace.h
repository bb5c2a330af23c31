#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The free bytes available to the caller on drive number drive (1 = A:, 2 = B:, ...; 0 = the
// current drive); -1 when the drive cannot be queried (no such drive, no medium).
int64_t DiskFree(int drive);

// The same through the older cluster count query, which the free-space function above falls back
// to where Windows lacks the newer one (the first Windows 95). Its counts may be capped at 2 GB.
int64_t DiskFreeFromClusters(int drive);

}  // namespace platform
