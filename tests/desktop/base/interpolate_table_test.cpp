// tests/desktop/base/interpolate_table_test.cpp - values between table entries, and beyond both ends.
#include "desktop/base/interpolate_table.h"

#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(InterpolateTable, BetweenAndBeyondTheEntries) {
  const float v[] = {0, 10, 20};
  // Entry i holds 10 * i, so inside the table the expected value is 10 * x: 0.25 gives 2.5.
  // Outside, the nearest end answers, 0 for -1 and 20 for 7.
  const struct {
    float x, expected;
  } cases[] = {{1.5f, 15}, {-1, 0}, {7, 20}, {0, 0}, {2, 20}, {0.25f, 2.5f}, {1.999f, 19.99f}};
  for (const auto& c : cases) EXPECT_NEAR(interpolateTable(v, 3, c.x), c.expected, 1e-4f) << "x " << c.x;
  // NaN fails every ordered comparison, so it needs a defined result of its own.
  EXPECT_EQ(interpolateTable(v, 3, std::nanf("")), 0);
  EXPECT_EQ(interpolateTable(v, 1, 0.5f), 0);  // one entry: always it
}

TEST(InterpolateTable, EmptyTableIsLogged) {
  LogCapture log;
  // With a count of 0 the table pointer is not read, so null is accepted.
  EXPECT_EQ(interpolateTable(nullptr, 0, 1), 0);
  EXPECT_TRUE(log.has("Util", "interpolateTable", LOG_ERROR));
}

}  // namespace
