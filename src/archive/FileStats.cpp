/*
 * Computes percentages in floating point and clamps before narrowing: 300 percent becomes 255,
 * where a bare cast would wrap to 44.
 */
#include "archive/FileStats.h"

#include <algorithm>

#include "base/Rounding.h"

namespace archive {

uint8_t Percentage(int64_t part, int64_t whole) {
  const int64_t percent = base::RoundedRatio(static_cast<double>(part) * 100.0, static_cast<double>(whole));
  return static_cast<uint8_t>(std::clamp<int64_t>(percent, 0, 255));
}

}  // namespace archive
