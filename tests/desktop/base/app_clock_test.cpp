// tests/desktop/base/app_clock_test.cpp - the application clock, its fixed-step mode, the core's reading of it, the start line.
#include "desktop/base/app_clock.h"

#include "desktop/base/app_start_log.h"
#include "desktop/base/process_hooks.h"
#include "foundation/log/log.h"
#include "foundation/platform/clock.h"
#include "tests/desktop/base/app_clock_fixture.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>
#include <regex>

namespace {

using AppClock = FixedAppClock;

TEST_F(AppClock, AFixedTimeHoldsUntilTheWallClockIsBack) {
  setAppTime(12.5);
  EXPECT_EQ(appTime(), 12.5);
  EXPECT_EQ(appTime(), 12.5);
  setAppTimeOffset(-1000);
  EXPECT_EQ(appTime(), 12.5) << "the offset only counts on the wall clock";
  // A negative time means the wall clock again. The offset set while the time was fixed was
  // remembered and now counts: the reading is about wall - 1000, with a minute's slack for a slow
  // machine.
  setAppTime(-1);
  double wall = getSystemWallTime();
  EXPECT_LT(std::fabs(appTime() - (wall - 1000)), 60);
}

TEST_F(AppClock, ElapsedTimeStartsAtOneAndFollowsAFixedTime) {
  setAppTime(50);
  // The first reading fixes the origin for the whole process and returns 1; later ones give now -
  // origin + 1, here 52.5 - 50 + 1 = 3.5. An earlier reading elsewhere in this binary would break
  // both expectations.
  EXPECT_FLOAT_EQ(appElapsedTime(), 1) << "nothing else in this binary reads it first";
  setAppTime(52.5);
  EXPECT_FLOAT_EQ(appElapsedTime(), 3.5);
}

TEST_F(AppClock, FixedStepsAdvanceByWholeFrames) {
  setAppTime(100);
  setFixedStepRate(25);
  EXPECT_EQ(appTime(), 100) << "an already fixed time is kept";
  EXPECT_FLOAT_EQ(getFixedStepRate(), 25);
  advanceFixedStep();
  double after = advanceFixedStep();
  EXPECT_EQ(after, appTime());
  EXPECT_NEAR(after - 100, 0.08, 1e-8);
  // The step is computed as a float and then widened, so the expected value must be built the same
  // way. 0.04 as a double would miss by about 1e-9, which the looser check above lets through.
  EXPECT_EQ(after, 100 + 2 * double(1 / 25.0f));

  setFixedStepRate(0);
  EXPECT_EQ(getFixedStepRate(), 0);
  // Rate 0 makes advancing a no-op that returns the current time. The clock stays fixed where it
  // was and does not jump back to the wall clock.
  EXPECT_EQ(advanceFixedStep(), after);
  EXPECT_EQ(appTime(), after);
}

TEST_F(AppClock, AFixedRateFreezesTheWallClock) {
  setAppTime(-1);
  setAppTimeOffset(5000);
  double before = getSystemWallTime();
  setFixedStepRate(50);
  double frozen = appTime();
  EXPECT_GE(frozen, before) << "frozen at the wall clock, without the offset";
  // The offset of 5000 would push the value well past this limit, so the bound shows that it was
  // left out.
  EXPECT_LT(frozen, before + 60);
  EXPECT_EQ(appTime(), frozen);
  EXPECT_NEAR(advanceFixedStep() - frozen, 0.02, 1e-6);  // a double near 2e9 s resolves 2.4e-7 s
}

TEST_F(AppClock, TheCoreReadsTheApplicationClock) {
  setAppTime(40);
  installAppClock();
  EXPECT_EQ(getWallTime(), 40);
  EXPECT_EQ(getTimeSinceStart(), 1.0f) << "the first reading";
  setAppTime(42.25);
  // 42.25 - 40 + 1 = 3.25, the same rule as for the application's elapsed time.
  EXPECT_EQ(getTimeSinceStart(), 3.25f);
  EXPECT_EQ(getWallTime(), 42.25);
  // This function bypasses the installed source, otherwise it would return 42.25.
  EXPECT_GT(getSystemWallTime(), 1e9);
}

TEST(AppStartLog, OneLineWithTheLocalTimeAndTheBuild) {
  LogCapture log;
  logAppStart();
  ASSERT_EQ(log.entries().size(), 1u);
  const LogCapture::Entry& e = log.entries()[0];
  EXPECT_EQ(e.object, "Message");
  EXPECT_EQ(e.method, "printf");
  EXPECT_EQ(e.level, LOG_INFO);
  // regex_match must cover the whole text, so additional output before or after the line fails
  // too. The date and time are checked by shape only.
  EXPECT_TRUE(std::regex_match(e.text, std::regex(R"(AppStateChange\. STARTING\.\.\.  \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.   L,1\.1rc,)")))
      << e.text;
  EXPECT_TRUE(std::regex_match(currentDateTimeString(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
}

}  // namespace
