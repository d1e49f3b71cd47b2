// tests/desktop/windows/vr/vr_motion_test.cpp - sticks aiming the laser and flying the head.
#include "desktop/windows/vr/vr_motion.h"

#include "desktop/windows/vr/game_input_chain.h"
#include "desktop/windows/vr/glut_game_input.h"
#include "desktop/windows/vr/vr_game_input.h"
#include <GL/freeglut.h>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Motion : ::testing::Test {
  GameInputChain chain;
  GLUTGameInput keyboard{chain};
  VRGameInput vr;
  LaserAim aim;
  VRHead head;
  void SetUp() override {
    chain.addClient(&vr);
    keyboard.key('\\', true);
  }
};

TEST_F(Motion, AimStopsAtTheLimits) {
  struct Case { unsigned char key; float pitch, yaw; };
  const Case cases[] = {{'i', 1, 0}, {'k', -1, 0}, {'j', 0, 1}, {'l', 0, -1}};
  for (const Case& c : cases) {
    aim = LaserAim();
    keyboard.key(c.key, true);
    for (int i = 0; i < 30; i++) updateVRMotion(0.1f, vr, aim, head);  // 3 rad of stick
    keyboard.key(c.key, false);
    EXPECT_FLOAT_EQ(aim.pitch, c.pitch) << c.key;
    EXPECT_FLOAT_EQ(aim.yaw, c.yaw) << c.key;
  }
}

TEST_F(Motion, LaserButtons) {
  keyboard.specialKey(GLUT_KEY_SHIFT_R, true, 0);
  updateVRMotion(0.1f, vr, aim, head);
  EXPECT_EQ(aim.buttons, LaserAim::Primary);
  keyboard.specialKey(GLUT_KEY_SHIFT_R, false, 0);
  keyboard.specialKey(GLUT_KEY_CTRL_R, true, 0);
  updateVRMotion(0.1f, vr, aim, head);
  EXPECT_EQ(aim.buttons, LaserAim::Secondary);
}

// From VR mode's rest pose: upright in the world (whose vertical is +z), looking along +y.
TEST_F(Motion, FliesForwardAndTurnsLevel) {
  head.orientation = Quaternion::fromEuler(Vec3f{float(M_PI / 2), 0, 0});
  const auto along = [&](Vec3f v) {
    head.orientation.rotateVector(v);
    return v;
  };
  keyboard.key('w', true);
  updateVRMotion(1, vr, aim, head);
  EXPECT_NEAR(head.position.y, 5, 1e-5);
  keyboard.key('w', false);
  head.lockLevel = true;
  keyboard.specialKey(GLUT_KEY_SHIFT_L, true, 0);
  keyboard.key('w', true);
  updateVRMotion(0.5f, vr, aim, head);  // pitch is refused while level-locked
  EXPECT_NEAR(along({0, 0, -1}).y, 1, 1e-5);
  keyboard.key('w', false);
  keyboard.specialKey(GLUT_KEY_SHIFT_L, false, 0);
  keyboard.key('a', true);
  updateVRMotion(0.25f, vr, aim, head);  // a quarter second of left turn: 0.5 rad about the vertical
  const Vec3f forward = along({0, 0, -1}), up = along({0, 1, 0});
  EXPECT_NEAR(forward.x, -std::sin(0.5), 1e-4);
  EXPECT_NEAR(forward.y, std::cos(0.5), 1e-4);
  EXPECT_NEAR(forward.z, 0, 1e-4);
  EXPECT_NEAR(up.z, 1, 1e-4) << "still upright";
}

// A head tipped out of level is set upright again at the next turn, keeping its heading.
TEST_F(Motion, ALevelLockedHeadIsTurnedBackUpright) {
  head.orientation = Quaternion::multiply(Quaternion::fromEuler(Vec3f{float(M_PI / 2), 0, 0}),
                                          Quaternion::fromAxisAngle(0.4f, Vec3f{1, 1, 0}));
  head.lockLevel = true;
  Vec3f before{0, 0, -1};
  head.orientation.rotateVector(before);
  updateVRMotion(0.1f, vr, aim, head);
  Vec3f forward{0, 0, -1}, up{0, 1, 0};
  head.orientation.rotateVector(forward);
  head.orientation.rotateVector(up);
  const float flat = std::sqrt(before.x * before.x + before.y * before.y);
  EXPECT_NEAR(forward.x, before.x / flat, 1e-4);
  EXPECT_NEAR(forward.y, before.y / flat, 1e-4);
  EXPECT_NEAR(up.z, 1, 1e-4);
}

}  // namespace
