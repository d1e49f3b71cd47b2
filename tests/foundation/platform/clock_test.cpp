// tests/foundation/platform/clock_test.cpp - wall-clock, calendar and since-start times.
#include "foundation/platform/clock.h"

#include "tests/foundation/scoped_environment_variable.h"
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>

// Checks the wall clock, the calendar split and the since-start counter, first on real time and
// then on a fake source. The fake reads a file-level variable, so time moves when the test assigns
// it. An installed source stays in force for later calls, so the last case removes it before
// comparing with the system again. In this first case whole-second readings bracket the wall time,
// and the extra 1.0 covers the fraction they drop.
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
  // Read as a signed 32-bit value this would be -1 and fall in 1969.
  getLocalTimeParts(4294967295u, parts);  // the largest unsigned 32-bit time
  EXPECT_EQ(parts.year, 2106);
}

TEST(Clock, TimeSinceStartBeginsAtOneAndGrows) {
  float first = getTimeSinceStart();
  float second = getTimeSinceStart();
  EXPECT_GE(first, 1.0f);
  EXPECT_GE(second, first);
}

namespace {

double sourceValue = 0;
double readSource() { return sourceValue; }

}  // namespace

TEST(Clock, AnInstalledSourceDrivesWallAndSinceStartTimes) {
  sourceValue = 500.25;
  setTimeSource(readSource);
  EXPECT_EQ(getWallTime(), 500.25);
  EXPECT_GT(getSystemWallTime(), 1e9) << "the system's clock is not replaced";
  EXPECT_EQ(getTimeSinceStart(), 1.0f);
  sourceValue = 502.75;
  // The count starts at 1, so 502.75 - 500.25 + 1 = 3.5. These values are exact in binary, which
  // allows an exact comparison.
  EXPECT_EQ(getTimeSinceStart(), 3.5f);
  EXPECT_EQ(getWallTime(), 502.75);
  // Installing again starts the count afresh.
  setTimeSource(readSource);
  EXPECT_EQ(getTimeSinceStart(), 1.0f);
  setTimeSource(nullptr);
  double wall = getWallTime(), system = getSystemWallTime();
  EXPECT_GT(wall, 1e9);
  EXPECT_LT(std::fabs(system - wall), 60.0);
  EXPECT_GE(getTimeSinceStart(), 1.0f);
}
