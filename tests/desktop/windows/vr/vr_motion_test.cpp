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

TEST_F(Motion, FliesForwardAndTurnsLevel) {
  keyboard.key('w', true);
  updateVRMotion(1, vr, aim, head);
  EXPECT_NEAR(head.position.z, -5, 1e-5);
  keyboard.key('w', false);
  head.lockLevel = true;
  keyboard.specialKey(GLUT_KEY_SHIFT_L, true, 0);
  keyboard.key('w', true);
  updateVRMotion(0.5f, vr, aim, head);  // pitch is refused while level-locked
  EXPECT_NEAR(head.orientation.w, 1, 1e-5);
  keyboard.key('w', false);
  keyboard.specialKey(GLUT_KEY_SHIFT_L, false, 0);
  keyboard.key('a', true);
  updateVRMotion(0.25f, vr, aim, head);  // a quarter second of left turn: 0.5 rad about y
  EXPECT_NEAR(head.orientation.angle(), 0.5, 1e-4);
  EXPECT_NEAR(std::fabs(head.orientation.y), std::sin(0.25), 1e-4);
}

}  // namespace
