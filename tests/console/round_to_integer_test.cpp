/*
 * Checks that round_to_integer rounds a double to the nearest 64-bit integer, sends ties to the
 * even neighbour (2.5 gives 2, 3.5 gives 4) and returns INT64_MIN for not-a-number and for 1e19,
 * which is out of range.
 */
#include "runtime/console/numbers/round_to_integer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>

TEST(RoundToInteger, TiesGoToEvenAndOutOfRangeGivesTheSmallestValue) {
  // The last entry is 2^52 + 1, where doubles are one apart: adding 0.5 and cutting off would give
  // the next even number instead.
  const std::pair<double, std::int64_t> cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.4, 2},
      {2.6, 3},
      {-2.6, -3},
      {1e15 + 0.5, 1'000'000'000'000'000},
      {0.0, 0},
      {-7.0, -7},
      {4503599627370497.0, 4503599627370497},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(round_to_integer(value), expected) << value;
  EXPECT_EQ(round_to_integer(std::nan("")), INT64_MIN);
  EXPECT_EQ(round_to_integer(1e19), INT64_MIN);
}
