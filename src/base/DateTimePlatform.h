#pragma once

#include <cstdint>

// The platform side of DateTime: the clock and the shift between UTC and local time, both in
// Windows file time units. Failures raise EConvertError.
namespace base::detail {

uint64_t CurrentUtcFileTime();
uint64_t UtcToLocalFileTime(uint64_t utc);
uint64_t LocalToUtcFileTime(uint64_t local);

}  // namespace base::detail
