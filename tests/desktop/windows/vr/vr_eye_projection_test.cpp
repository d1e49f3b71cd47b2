// tests/desktop/windows/vr/vr_eye_projection_test.cpp - eye rectangles, aspect clamp and the lens shift.
#include "desktop/windows/vr/vr_eye_projection.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Checks how a view is split into two eye rectangles and how a projection and lens shift follow
// from them. The cases feed fixed sizes to free functions and compare single matrix entries: m[0]
// for horizontal scale, m[5] for vertical, m[8] for the shift.
TEST(VREyeProjection, EyesAreTheHalvesRoundedDown) {
  EyeViewport e[2];
  splitEyeViewports(10, 20, 301, 99.5f, e);
  EXPECT_EQ(e[0].x, 10);
  EXPECT_EQ(e[0].width, 150);
  EXPECT_EQ(e[0].height, 99);
  EXPECT_EQ(e[1].x, 160);
  EXPECT_EQ(e[1].y, 20);
  EXPECT_EQ(e[1].width, 150);
}

TEST(VREyeProjection, AspectIsClamped) {
  struct Case { int w, h; float aspect; };
  // 600 × 100 is 6 and drops to 5, 100 × 1000 is 0.1 and rises to 0.2; an empty width gives 1.
  const Case cases[] = {{600, 100, 5}, {100, 1000, 0.2f}, {300, 200, 1.5f}, {0, 100, 1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(eyeAspect({0, 0, c.w, c.h}), c.aspect) << c.w << "x" << c.h;
  EyeProjectionInput in;
  in.viewWidth = 1200;
  const Matrix4 wide = eyeProjection(0, {0, 0, 600, 100}, in);
  const Matrix4 five = eyeProjection(0, {0, 0, 500, 100}, in);
  EXPECT_FLOAT_EQ(wide.m[0], five.m[0]);
}

TEST(VREyeProjection, FovSpansTheNarrowerSide) {
  EyeProjectionInput in;
  in.viewWidth = 400;
  const Matrix4 tall = eyeProjection(0, {0, 0, 200, 400}, in);
  EXPECT_NEAR(tall.m[0], 1.0, 1e-5);  // horizontal half-angle 45 degrees
  const Matrix4 wide = eyeProjection(0, {0, 0, 400, 200}, in);
  EXPECT_NEAR(wide.m[5], 1.0, 1e-5);
}

TEST(VREyeProjection, ShiftCentresEachEyeOnItsLens) {
  EyeProjectionInput in;
  in.ppi = 254;
  in.eyedist = 5;  // 500 px between the lens centres
  in.viewWidth = 1000;
  in.zoom = 1;
  EXPECT_FLOAT_EQ(eyeShift(0, in), 0);
  EXPECT_FLOAT_EQ(eyeShift(1, in), 0);
  // Eye centres lie 1000 px apart, lenses 500, so each eye is 250 px off, half of its 500 px
  // half-width.
  in.viewWidth = 2000;  // lenses nearer the middle than the eye centres: images move inwards
  EXPECT_FLOAT_EQ(eyeShift(0, in), -0.5f);
  EXPECT_FLOAT_EQ(eyeShift(1, in), 0.5f);
  in.zoom = 2;
  EXPECT_FLOAT_EQ(eyeShift(1, in), 0.25f);
  EXPECT_FLOAT_EQ(eyeProjection(1, {0, 0, 1000, 1000}, in).m[8], 0.25f);
  // A zero width must not be divided by.
  in.viewWidth = 0;
  EXPECT_EQ(eyeShift(0, in), 0);
}

}  // namespace
