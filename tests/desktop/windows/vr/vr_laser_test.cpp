// tests/desktop/windows/vr/vr_laser_test.cpp - the laser's pose from its aim, its button and its ray.
#include "desktop/windows/vr/vr_laser.h"

#include "desktop/scene/c_material.h"
#include "desktop/windows/vr/laser_hitpoint.h"
#include "desktop/windows/vr/laser_ray.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Laser3D : ::testing::Test {
  VRHead head;
  INode3D* device = new INode3D;
  INode3D* button = new INode3D;
  INode3D* ray = new INode3D;
  INode3D* marker = new INode3D;
  VRLaser* laser = nullptr;
  INode3D cockpit;
  void SetUp() override {
    button->name = "button";
    button->setPosition({0, 3, 0});
    device->addChild(button);
    laser = new VRLaser(&head, device, ray, marker);
    cockpit.addChild(laser);
  }
};

TEST_F(Laser3D, AimShiftsAndTurnsTheDevice) {
  laser->aim.setAim(0.5f, -0.25f);
  laser->update();
  const Vec3f p = laser->getPosition();
  EXPECT_FLOAT_EQ(p.x, 400 + 0.25f * 400);
  EXPECT_FLOAT_EQ(p.y, -400 + 0.5f * 400);
  EXPECT_FLOAT_EQ(p.z, -1000);
  const LaserRay3 r = laser->ray();
  EXPECT_GT(r.direction.y, 0.4f);  // pitched up
  EXPECT_GT(r.direction.x, 0.1f);  // negative yaw turns right
  EXPECT_NEAR((r.origin - p).dot(r.direction), 99, 1e-3);
}

TEST_F(Laser3D, ButtonMovesWhilePressed) {
  laser->aim.buttons = LaserAim::Primary;
  laser->update();
  EXPECT_FLOAT_EQ(button->getPosition().y, -2);
  laser->aim.buttons = 0;
  laser->update();
  EXPECT_FLOAT_EQ(button->getPosition().y, 3);
}

TEST_F(Laser3D, HitShowsTheMarkerAtTheDistanceAndTheRayNeverShorterThanItsStart) {
  EXPECT_FALSE(marker->visible);
  laser->setHit(true, 500);
  EXPECT_TRUE(marker->visible);
  EXPECT_FLOAT_EQ(marker->getPosition().z, -500);
  laser->setHit(false, 10);
  EXPECT_FALSE(marker->visible);
  laser->setScale(0.001f);
  laser->setHit(true, 10);
  EXPECT_FLOAT_EQ(marker->getPosition().z, -10);
  laser->update();
  EXPECT_FLOAT_EQ(laser->getPosition().z, -1);
}

// VR mode scales the laser by 0.001 and then 0.5: the device model with it,
// or it stays tens of world units long around the head and hides the world.
TEST_F(Laser3D, TheDeviceModelShrinksWithTheLaser) {
  laser->setScale(0.001f);
  laser->setScale(0.5f);
  laser->update();
  const Vec3f tip = device->worldMatrix().transformPoint({0, 0, -100});
  const Vec3f base = device->worldMatrix().transformPoint({0, 0, 0});
  EXPECT_NEAR(std::sqrt((tip - base).dot(tip - base)), 100 * 0.0005f, 1e-6);
  EXPECT_NEAR(laser->getPosition().z, -1000 * 0.0005f, 1e-6) << "its place scaled as before";
}

// Both glow in their own colour whatever the light, and ask for no texture.
TEST(LaserLooks, TheBeamAndTheMarkerAreUnlitAndUntextured) {
  LaserRay beam;
  LaserHitpoint marker;
  for (CMeshNode3D* node : {static_cast<CMeshNode3D*>(&beam), static_cast<CMeshNode3D*>(&marker)}) {
    ASSERT_NE(node->getMaterial(), nullptr) << node->name;
    EXPECT_FALSE(node->getMaterial()->lighting) << node->name;
    EXPECT_FALSE(node->getMaterial()->textures[0]) << node->name;
  }
}

}  // namespace
