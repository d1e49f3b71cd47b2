// tests/desktop/gui/controls/gui_scroll_spring_test.cpp - released scroll content stepped frame by frame: coasting, springing back past either end, two axes, paged stop speeds.
#include "desktop/gui/controls/gui_scroll_spring.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The positions were recorded from the scroll's physics (a 100 × 100 scroll
// over a 1000-pixel content at 100 pixels per centimetre) before it became
// this class; the same float operations give the same bits.
struct Sample {
  int frame;  // 1: after the first step
  Vec2f position;
};

// One release: where the content starts and how fast, the limits of each axis, and the path
// expected from stepping it at a constant dt.
struct Case {
  const char* note;
  Vec2f start, velocity;
  GUIScrollSpring::Axis x, y;
  float stopSpeed;
  float dt;
  std::vector<Sample> samples;
  // Only steps that answer true are counted, so a release already at rest has 0.
  int movingFrames;  // steps until the first that answers false
  Vec2f rest;
};

// A value-initialised axis doesn't scroll, so the rows that use it for x expect x to stay 0.
constexpr GUIScrollSpring::Axis kFixed{};
// The bounds are the lowest and highest content positions: 100 - 1000 = -900 shows the end, 0 the
// start.
constexpr GUIScrollSpring::Axis kTall{true, -900, 0};
// A power of two is exact in binary floating point, which keeps the first steps easy to check:
// -3000 / 64 = -46.875, so a start at -200 gives -246.875.
constexpr float k64 = 1.0f / 64;

// In the two-axis row, y already has its resting value at frame 30 while x springs on until frame
// 39, so the scroll moves as long as either axis does. In the long-frame row, the step that lands
// on the bound still answers true and the next one answers false.
const Case kCases[] = {
    {"a flick inside coasts, runs past the end and springs back onto it", {0, -200}, {0, -3000}, kFixed, kTall, 100, k64,
     {{1, {0, -246.875f}}, {3, {0, -337.392578f}}, {10, {0, -622.785828f}}, {30, {0, -906.374207f}}}, 61, {0, -900}},
    {"still past the start it springs back without passing the bound", {0, 40}, {0, 0}, kFixed, kTall, 100, k64,
     {{1, {0, 36.0935059f}}, {3, {0, 25.5269318f}}, {10, {0, 4.89864683f}}, {30, {0, 0.0266403537f}}}, 40, {0, 0}},
    {"still past the end it springs back without passing the bound", {0, -960}, {0, 0}, kFixed, kTall, 100, k64,
     {{1, {0, -954.140381f}}, {3, {0, -938.290894f}}, {10, {0, -907.349121f}}, {30, {0, -900.041199f}}}, 42, {0, -900}},
    {"a flick over the start is caught by the spring", {0, -100}, {0, 4000}, kFixed, kTall, 100, k64,
     {{1, {0, -37.5f}}, {3, {0, 48.1295242f}}, {10, {0, 20.1393757f}}, {30, {0, 0.124523148f}}}, 46, {0, 0}},
    {"a flick over the end is caught by the spring", {0, -850}, {0, -5000}, kFixed, kTall, 100, k64,
     {{1, {0, -928.125f}}, {3, {0, -967.86676f}}, {10, {0, -920.032898f}}, {30, {0, -900.121216f}}}, 46, {0, -900}},
    {"one axis springs while the other coasts, and stops short of its end", {30, -500}, {0, -1500}, kTall, kTall, 100, k64,
     {{1, {27.0700684f, -523.4375f}}, {3, {19.1449718f, -568.696289f}}, {10, {3.6734364f, -711.392944f}},
      {30, {0.0193557199f, -893.285278f}}},
     39, {0, -893.285278f}},
    {"long frames snap a spring onto its bound at once", {0, 40}, {0, 0}, kFixed, kTall, 100, 1.0f / 16,
     {{1, {0, 0}}}, 1, {0, 0}},
    {"a paged scroll's higher stop speed", {0, -250}, {0, -3000}, kFixed, kTall, 1000, k64,
     {{1, {0, -296.875f}}, {3, {0, -387.392578f}}, {10, {0, -672.785767f}}, {30, {0, -903.267639f}}}, 58, {0, -900}},
    {"slower than the stop speed inside the bounds is at rest", {0, -250}, {0, 50}, kFixed, kTall, 100, k64, {}, 0,
     {0, -250}},
};

TEST(GUIScrollSpring, FlicksFollowTheRecordedPathsAndComeToRest) {
  for (const Case& c : kCases) {
    GUIScrollSpring spring;
    spring.x = c.x;
    spring.y = c.y;
    spring.stopSpeed = c.stopSpeed;
    // Each step updates position and velocity in place. The limit of 400 steps ends the loop
    // should a spring fail to settle, and the frame count then fails.
    Vec2f p = c.start, v = c.velocity;
    std::vector<Vec2f> path;
    while (path.size() < 400 && spring.step(c.dt, p, v)) path.push_back(p);
    EXPECT_EQ(int(path.size()), c.movingFrames) << c.note;
    for (const Sample& s : c.samples) {
      // A path that ended early has no entry for this frame, so the failure is recorded without
      // indexing past the end.
      if (s.frame > int(path.size())) {
        ADD_FAILURE() << c.note << ": at rest before frame " << s.frame;
        continue;
      }
      // Equality is exact on purpose: a reordered float operation that changes a single bit shows
      // up here.
      EXPECT_EQ(path[size_t(s.frame - 1)].x, s.position.x) << c.note << ", frame " << s.frame;
      EXPECT_EQ(path[size_t(s.frame - 1)].y, s.position.y) << c.note << ", frame " << s.frame;
    }
    EXPECT_EQ(p.x, c.rest.x) << c.note;
    EXPECT_EQ(p.y, c.rest.y) << c.note;
    // One more step at rest must answer false and leave both position and velocity untouched, so
    // stepping an idle scroll can't make it drift.
    const Vec2f before = p, velocityBefore = v;
    EXPECT_FALSE(spring.step(c.dt, p, v)) << c.note << ": stays at rest";
    EXPECT_EQ(p.x, before.x) << c.note;
    EXPECT_EQ(p.y, before.y) << c.note;
    EXPECT_EQ(v.x, velocityBefore.x) << c.note;
    EXPECT_EQ(v.y, velocityBefore.y) << c.note;
  }
}

}  // namespace
