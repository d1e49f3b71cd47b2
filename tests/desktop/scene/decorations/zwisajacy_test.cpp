// tests/desktop/scene/decorations/zwisajacy_test.cpp - the hanging object: still at its parent's origin before the first tick, untilted in calm air, leaning in wind.
#include "desktop/scene/decorations/zwisajacy.h"

#include "desktop/scene/decorations/linka.h"
#include "tests/desktop/scene/decorations/wind_frames.h"
#include <cmath>

namespace {

using ZwisajacyTest = WindFrames;

// nextTick() is not called, so prepare() has no new wind step to work from and the local matrix
// stays the identity, whatever the anchor's position and the offset are.
TEST_F(ZwisajacyTest, StaysAtItsParentsOriginWhileTheWindDoesNotTick) {
  INode3D anchor;
  anchor.setPosition({3, 4, 5});
  Zwisajacy hanging(&anchor, {0, 1, 0});
  hanging.windSource = &wind;
  hanging.prepare();
  EXPECT_TRUE(hanging.localMatrix().identity);
}

// The expected point is the anchor's position plus the offset: {3, 4, 5} + {0, 1, 0}. Five ticks
// at tolerance 0 show that nothing drifts from one step to the next.
TEST_F(ZwisajacyTest, CalmAirHangsItStraightAtItsPoint) {
  INode3D anchor;
  anchor.setPosition({3, 4, 5});
  Zwisajacy hanging(&anchor, {0, 1, 0});
  hanging.windSource = &wind;
  for (int i = 0; i < 5; i++) {
    nextTick();
    hanging.prepare();
    expectNear(hanging.getPosition(), {3, 5, 5}, 0, "at the anchor point");
    expectNear(hanging.localMatrix().getAxisY(), {0, 1, 0}, 0, "no tilt");
  }
}

TEST_F(ZwisajacyTest, LeansDownwindTowardsFortyFiveDegrees) {
  INode3D anchor;
  Zwisajacy hanging(&anchor, {0, 0, 0});
  hanging.windSource = &wind;
  struct Case {
    float velocity, tilt;
  };
  // swing B = v·(0.5 + 0.2)·0.01; tilt = π/2 / (e^−B + 1) − π/4
  for (const Case& c : {Case{50, 0.1361f}, Case{500, 0.7394f}, Case{5000, 0.7854f}}) {
    // The smoothed velocity is written directly, so the tilt does not depend on many ticks of
    // build-up. For 50 the swing is 50 · 0.7 · 0.01 = 0.35 and the tilt 1.5708 / 1.7047 − 0.7854 =
    // 0.1361.
    wind.large.smoothedVelocityX = c.velocity;
    nextTick();
    hanging.prepare();
    const Vec3f up = hanging.localMatrix().getAxisY();
    // Rounding can leave the cosine just above 1, for which acos gives NaN, hence the min.
    EXPECT_NEAR(std::acos(std::min(1.0f, up.y)), c.tilt, 2e-3f) << "velocity " << c.velocity;
    EXPECT_LT(up.x, 0) << "what hangs below swings to +x";
    EXPECT_NEAR(up.z, 0, 1e-5f);
  }
}

// The rope runs from z = 0 to z = 8 with no node at either end, so the share 0.75 falls on z = 6.
TEST_F(ZwisajacyTest, HangsFromItsPointOnTheRope) {
  Linka rope(nullptr, {0, 0, 0}, nullptr, {0, 0, 8}, 5, 1);
  rope.windSource = &wind;
  Zwisajacy hanging(&rope, 0.75f);
  hanging.windSource = &wind;
  nextTick();
  hanging.prepare();
  expectNear(hanging.getPosition(), {0, 0, 6}, 1e-5f);
}

}  // namespace
