// tests/desktop/app/frame_limiter_test.cpp - the frame limiter's sleep and its carried-forward frame end.
#include "desktop/app/frame_limiter.h"

#include <gtest/gtest.h>

namespace {

// Gives frameDone made-up times and checks the sleep it returns and the lastFrameEnd it leaves:
// one period on after an early frame, the present time after a late one, and unchanged when
// disabled.
TEST(FrameLimiter, SleepsTheRestOfThePeriodAndCarriesALateFrameForward) {
  FrameLimiter limiter;
  limiter.period = 0.1f;
  // Read back from the float field: 0.1f differs from 0.1 by about 1.5e-9, more than the 1e-9
  // tolerance below.
  const double period = limiter.period;
  limiter.lastFrameEnd = 10;
  struct Step {
    double now, sleep, end;
    const char* note;
  };
  const Step steps[] = {
      {10.03, period - 0.03, 10 + period, "early: sleeps the rest"},
      {10 + period + 0.25, 0, 10 + period + 0.25, "late: no sleep, the end is now"},
      {10 + period + 0.25 + 0.02, period - 0.02, 10 + 2 * period + 0.25, "the next period starts at the late end"},
  };
  for (const Step& s : steps) {
    EXPECT_NEAR(limiter.frameDone(s.now), s.sleep, 1e-9) << s.note;
    EXPECT_NEAR(limiter.lastFrameEnd, s.end, 1e-9) << s.note;
  }
}

TEST(FrameLimiter, OffNeverSleeps) {
  FrameLimiter limiter;
  limiter.enabled = false;
  limiter.lastFrameEnd = 5;
  EXPECT_EQ(limiter.frameDone(5), 0);
  EXPECT_EQ(limiter.lastFrameEnd, 5);
}

}  // namespace
