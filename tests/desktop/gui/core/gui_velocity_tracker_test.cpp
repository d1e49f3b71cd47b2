// tests/desktop/gui/core/gui_velocity_tracker_test.cpp - fling velocities from binned touch samples.
#include "desktop/gui/core/gui_velocity_tracker.h"

#include <gtest/gtest.h>

namespace {

// Sample times as the GUI clock gives them, well after the program started.
constexpr float kT0 = 10;

// Two bins still count as no movement. With the third, x goes 20 in 0.02 s, which is 1000 per
// second, and y goes -5, which is -250.
TEST(GUIVelocityTracker, FewerThanThreeBinsGiveNoVelocity) {
  GUIVelocityTracker v;
  v.reset();
  EXPECT_EQ(v.velocity().x, 0);
  v.addSample(kT0, {0, 0});
  v.addSample(kT0 + 0.01f, {10, 0});
  EXPECT_EQ(v.count, 2);
  EXPECT_EQ(v.velocity().x, 0);
  v.addSample(kT0 + 0.02f, {20, -5});
  EXPECT_EQ(v.count, 3);
  EXPECT_NEAR(v.velocity().x, 1000, 1e-2);
  EXPECT_NEAR(v.velocity().y, -250, 1e-2);
}

// Samples fall into bins of 0.01 s. In the gap case, bins 0, 5 and 6 are sampled and 1 to 4 are
// filled in between, which gives a count of 7 and keeps the velocity at 1000.
TEST(GUIVelocityTracker, SamplesAreBinnedFilledAndSlid) {
  struct Case {
    const char* note;
    float times[4];
    float xs[4];
    int n;
    int count;
    float vx;
  };
  const Case cases[] = {
      {"one bin averages", {0, 0.004f}, {0, 10}, 2, 1, 0},
      {"a gap is interpolated", {0, 0.05f, 0.06f}, {0, 50, 60}, 3, 7, 1000},
      {"more than 20 bins past restarts", {0, 0.01f, 0.3f}, {0, 10, 500}, 3, 1, 0},
      {"a sample far past one bin fills the window", {0, 0.21f}, {0, 210}, 2, 15, 1000},
      {"far past the window slides it", {0, 0.01f, 0.02f, 0.2f}, {0, 10, 20, 200}, 4, 15, 857.14f},
  };
  for (const Case& c : cases) {
    GUIVelocityTracker v;
    for (int i = 0; i < c.n; i++) v.addSample(kT0 + c.times[i], {c.xs[i], 0});
    EXPECT_EQ(v.count, c.count) << c.note;
    EXPECT_NEAR(v.velocity().x, c.vx, 1) << c.note;
  }
  GUIVelocityTracker averaged;
  averaged.addSample(kT0, {0, 0});
  averaged.addSample(kT0 + 0.004f, {10, 0});
  // Both samples fall into the first bin, which keeps their mean: (0 + 10) / 2.
  EXPECT_EQ(averaged.samples[0].x, 5);
}

TEST(GUIVelocityTracker, ASteadyLongMoveKeepsTheLastFifteenBins) {
  GUIVelocityTracker v;
  for (int i = 0; i < 40; i++) v.addSample(kT0 + float(i) * 0.01f, {float(i) * 3, float(i)});
  EXPECT_EQ(v.count, GUIVelocityTracker::kBins);
  EXPECT_NEAR(v.velocity().x, 300, 1);
  EXPECT_NEAR(v.velocity().y, 100, 1);
  // Of samples 0 to 39 the last fifteen remain, so index 14 is the newest: 39 * 3 = 117. Steps of
  // 3 and 1 per 0.01 s give the velocities 300 and 100.
  EXPECT_NEAR(v.samples[14].x, 117, 1e-3);
}

}  // namespace
