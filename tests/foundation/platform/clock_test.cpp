// tests/foundation/platform/clock_test.cpp - wall-clock, calendar and since-start times.
#include "foundation/platform/clock.h"

#include "tests/foundation/scoped_environment_variable.h"
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

TEST(Clock, WallAndUnixTimeAgree) {
  long before = getUnixTime();
  double wall = getWallTime();
  long after = getUnixTime();
  EXPECT_GE(wall, double(before));
  EXPECT_LT(wall, double(after) + 1.0);
}

TEST(Clock, LocalTimeParts) {
  ScopedEnvironmentVariable utc("TZ", "UTC", tzset);
  LocalTimeParts parts{};
  getLocalTimeParts(1709251199u, parts);  // the last second of February 2024 (a leap year)
  EXPECT_EQ(parts.year, 2024);
  EXPECT_EQ(parts.month, 2);
  EXPECT_EQ(parts.day, 29);
  EXPECT_EQ(parts.hour, 23);
  EXPECT_EQ(parts.minute, 59);
  EXPECT_EQ(parts.second, 59);
  getLocalTimeParts(4294967295u, parts);  // the largest unsigned 32-bit time
  EXPECT_EQ(parts.year, 2106);
}

TEST(Clock, TimeSinceStartBeginsAtOneAndGrows) {
  float first = getTimeSinceStart();
  float second = getTimeSinceStart();
  EXPECT_GE(first, 1.0f);
  EXPECT_GE(second, first);
}
