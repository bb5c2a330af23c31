/*
 * Rounds and scales numbers, giving defined results for zero denominators and values out of range.
 * RoundedRatio passes through RoundToInt64 to RoundHalfEven and works in double, while MulDiv
 * stays in integers and treats halves differently.
 */
#include "base/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace base {

double RoundHalfEven(double value) {
  // NaN and infinities pass through; RoundToInt64 then turns NaN into 0 and saturates infinities.
  if (!std::isfinite(value)) return value;
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction < 0.5) return floor;
  if (fraction > 0.5) return floor + 1;
  // An exact half goes to the even neighbour, also below zero: -2.5 has floor -3, which is odd, so
  // the result is -2.
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

int64_t RoundToInt64(double value) {
  const double rounded = RoundHalfEven(value);
  if (std::isnan(rounded)) return 0;
  // 2^63 is exactly representable; anything at or beyond it saturates.
  constexpr double kLimit = 9223372036854775808.0;
  if (rounded >= kLimit) return std::numeric_limits<int64_t>::max();
  // Strictly less, because -2^63 itself fits in the type.
  if (rounded < -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(rounded);
}

int64_t RoundedRatio(double numerator, double denominator) {
  if (denominator == 0) return 0;
  return RoundToInt64(numerator / denominator);
}

int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
  if (denominator == 0) return -1;
  const int64_t product = int64_t{number} * numerator;
  int64_t quotient = product / denominator;
  const int64_t remainder = product % denominator;
  // Round halves away from zero.
  if (remainder != 0 && 2 * (remainder < 0 ? -remainder : remainder) >=
                            (denominator < 0 ? -int64_t{denominator} : denominator)) {
    // The direction comes from the operands because the truncated quotient may be 0 and carry no
    // sign: -1 * 1 / 2 gives quotient 0 and remainder -1, and is rounded to -1.
    quotient += ((product < 0) != (denominator < 0)) ? -1 : 1;
  }
  if (quotient > std::numeric_limits<int32_t>::max() || quotient < std::numeric_limits<int32_t>::min())
    return -1;
  return static_cast<int32_t>(quotient);
}

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace base
