/*
 * Pins down two rounding rules that differ on halves: RoundHalfEven and RoundedRatio go to the
 * even neighbour, MulDiv goes away from zero. It also fixes the results for zero divisors and
 * values out of range.
 */
#include "base/Rounding.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(RoundingTest, HalvesGoToEven) {
  const std::pair<double, double> cases[] = {
      {0.5, 0},   {1.5, 2},    {2.5, 2},    {3.5, 4},   {-0.5, 0}, {-1.5, -2},
      {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7, 7},
  };
  for (auto [value, expected] : cases) EXPECT_EQ(base::RoundHalfEven(value), expected) << value;
}

// 150 / 100 = 1.5 and 250 / 100 = 2.5 both give 2, the even neighbour.
TEST(RoundingTest, RatiosAreZeroForAZeroDivisorAndSaturate) {
  EXPECT_EQ(base::RoundedRatio(5, 0), 0);
  EXPECT_EQ(base::RoundedRatio(50, 100), 0);
  EXPECT_EQ(base::RoundedRatio(150, 100), 2);
  EXPECT_EQ(base::RoundedRatio(250, 100), 2);
  EXPECT_EQ(base::RoundToInt64(1e30), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(base::RoundToInt64(-1e30), std::numeric_limits<int64_t>::min());
}

TEST(RoundingTest, MulDivRoundsHalvesAwayFromZeroAndFailsWithMinusOne) {
  EXPECT_EQ(base::MulDiv(10, 3, 4), 8);  // 7.5
  EXPECT_EQ(base::MulDiv(-10, 3, 4), -8);
  EXPECT_EQ(base::MulDiv(10, 1, 3), 3);
  EXPECT_EQ(base::MulDiv(10, 2, 3), 7);
  // The quotient is 4,000,000,000, above the 32-bit maximum of 2,147,483,647.
  EXPECT_EQ(base::MulDiv(2000000000, 2000000000, 1000000000), -1);  // does not fit
  EXPECT_EQ(base::MulDiv(2000000000, 3, 4), 1500000000);            // 64-bit intermediate
  EXPECT_EQ(base::MulDiv(5, 5, 0), -1);
}

TEST(RoundingTest, ClampToInt32SaturatesAtBothEnds) {
  EXPECT_EQ(base::ClampToInt32(6'000'000'000), INT32_MAX);
  EXPECT_EQ(base::ClampToInt32(-6'000'000'000), INT32_MIN);
  EXPECT_EQ(base::ClampToInt32(-5), -5);
}

}  // namespace
