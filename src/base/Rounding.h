#pragma once

#include <cstdint>

namespace base {

// Rounds to the nearest whole number, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double value);
// RoundHalfEven as a 64-bit integer; values beyond its range saturate.
int64_t RoundToInt64(double value);
// The ratio numerator / denominator rounded halves to even; 0 when denominator is 0.
int64_t RoundedRatio(double numerator, double denominator);
// number * numerator / denominator with a 64-bit intermediate, rounded halves away from zero as
// the Windows function does; -1 when denominator is 0 or the result does not fit in 32 bits.
int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator);

// value held to the 32-bit range: fields of 32 bits saturate rather than wrap.
int32_t ClampToInt32(int64_t value);

}  // namespace base
