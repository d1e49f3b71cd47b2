// tests/desktop/scene/decorations/captive_balloon_test.cpp - the balloon: straight above its anchor until the wind ticks, then drifting within its tether.
#include "desktop/scene/decorations/captive_balloon.h"

#include "desktop/scene/decorations/linka.h"
#include "tests/desktop/scene/decorations/wind_frames.h"
#include <cmath>

namespace {

// Hangs a balloon on a tether of 20 from an anchor at (5,0,3) with offset (0,1,0), so the anchor
// point is (5,1,3) and the rest position (5,21,3). The wind is the fixture's own, so time passes
// only when a test calls nextTick().
class CaptiveBalloonTest : public WindFrames {
 protected:
  void SetUp() override {
    WindFrames::SetUp();
    anchor.setPosition({5, 0, 3});
    balloon = new INode3D;
    captive = new CaptiveBalloon(&anchor, {0, 1, 0}, balloon, 20);
    setWindSource(captive, &wind);
    root.addChild(captive);
  }
  INode3D root, anchor;
  INode3D* balloon = nullptr;
  CaptiveBalloon* captive = nullptr;
};

// Repeated prepare() calls without a tick must not advance the motion, however often a frame is
// drawn.
TEST_F(CaptiveBalloonTest, StaysStraightAboveItsAnchorWhileTheWindDoesNotTick) {
  for (int i = 0; i < 3; i++) {
    captive->prepare();
    expectNear(captive->getPosition(), {5, 1, 3}, 0, "at the anchor point");
    expectNear(balloon->getPosition(), {5, 21, 3}, 0, "a tether length above it");
  }
  EXPECT_EQ(captive->rope->nodeB, balloon);
  EXPECT_EQ(balloon->getParent()->getParent(), captive) << "held under the world-coordinates group";
}

TEST_F(CaptiveBalloonTest, DriftsDownwindWithinItsTether) {
  wind.setWind(200, 0);
  wind.large.smoothedVelocityX = 100;
  for (int i = 0; i < 60; i++) {
    nextTick();
    captive->prepare();
    // Measured from the anchor point, not the anchor node; the factor 1.0001 leaves room for float
    // rounding.
    const Vec3f d = captive->position - Vec3f{5, 1, 3};
    ASSERT_LE(std::sqrt(d.dot(d)), 20 * 1.0001f) << "tick " << i;
  }
  EXPECT_GT(captive->position.x, 5 + 5) << "blown along +x";
  EXPECT_GT(captive->position.y, 1) << "still lifted";
  expectNear(balloon->getPosition(), captive->position, 0, "the balloon node follows");
  // An upright balloon has the y axis (0,1,0). Leaning lowers its y component and gives x the sign
  // of the drift.
  EXPECT_LT(balloon->localMatrix().getAxisY().y, 1 - 1e-4f) << "leaning with the tether";
  EXPECT_GT(balloon->localMatrix().getAxisY().x, 0) << "towards the drift";
}

TEST_F(CaptiveBalloonTest, CalmWindLiftsItBackUp) {
  // Exactly one tether length along x from the anchor point, with no height left.
  captive->position = {25, 1, 3};  // blown flat to the side
  for (int i = 0; i < 400; i++) {
    nextTick();
    captive->prepare();
  }
  EXPECT_GT(captive->position.y, 15) << "rises towards the top of its tether";
  EXPECT_GT(captive->velocity.y, 0);
}

}  // namespace
