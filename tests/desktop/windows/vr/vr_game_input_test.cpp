// tests/desktop/windows/vr/vr_game_input_test.cpp - VR bindings, controller class and presses as GUI keys.
#include "desktop/windows/vr/vr_game_input.h"

#include "desktop/gui/core/gui_key_handling.h"
#include "desktop/windows/vr/game_input_chain.h"
#include "desktop/windows/vr/glut_game_input.h"
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Drives VR bindings from a simulated keyboard controller or a hand-filled pad and checks the GUI
// keys, controller class and wanted inputs that result. Input passes from the source through the
// chain to the VR client, which turns presses into keys for its target, here a log. Connecting a
// source sets the bindings, so tests switch the keyboard on or call setInput() before reading
// them.
struct KeyLog : GUIKeyHandling {
  std::vector<int> keys;
  bool key(int k, int modifiers) override {
    EXPECT_EQ(modifiers, 0);
    keys.push_back(k);
    return true;
  }
};

struct VRInput : ::testing::Test {
  // Declared before the keyboard, which takes a reference to it, and so destroyed after it.
  GameInputChain chain;
  GLUTGameInput keyboard{chain};
  VRGameInput vr;
  KeyLog log;
  void SetUp() override {
    vr.setKeyTarget(&log);
    chain.addClient(&vr);
  }
};

TEST_F(VRInput, DirectionsActivateAndBackBecomeGUIKeys) {
  keyboard.key('\\', true);
  struct Case { int input; int key; };
  const Case cases[] = {{15, 4196}, {16, 4198}, {17, 4197}, {18, 4199}, {20, 13}, {21, 27}};
  std::vector<int> expected;
  for (const Case& c : cases) {
    vr.buttonPressed(c.input);
    expected.push_back(c.key);
  }
  vr.buttonPressed(19);  // bound to nothing
  EXPECT_EQ(log.keys, expected);
}

TEST_F(VRInput, KeyboardGivesClassThreeAndWantsNavigation) {
  EXPECT_EQ(vr.controllerClass(), 1);
  keyboard.key('\\', true);
  EXPECT_EQ(vr.controllerClass(), 3);
  EXPECT_EQ(vr.laserStick, 1);
  EXPECT_EQ(vr.moveStick, 0);
  EXPECT_EQ(vr.modifier, 4);
  const uint64_t nav = GameInput::bit(15) | GameInput::bit(16) | GameInput::bit(17) | GameInput::bit(18) |
                       GameInput::bit(20) | GameInput::bit(21);
  EXPECT_EQ(vr.wantedMask(), nav);
  EXPECT_EQ(keyboard.gameInput().wantedMask, nav);
  keyboard.key(27, true);  // Escape: back, through the chain
  EXPECT_EQ(log.keys, std::vector<int>{27});
  // The same key switches the source off again, which unbinds the inputs and returns the class to
  // 1.
  keyboard.key('\\', true);
  EXPECT_EQ(vr.controllerClass(), 1);
  EXPECT_EQ(vr.activate, -1);
}

TEST_F(VRInput, ExtraActionCountsOnlyWhenSetAndRunsBeforeTheKey) {
  int runs = 0;
  vr.setExtraAction(0, [&] { runs++; });
  keyboard.key('\\', true);
  EXPECT_EQ(vr.extraInput[0], 22);
  EXPECT_EQ(vr.extraInput[1], -1);
  EXPECT_TRUE(vr.wantedMask() & GameInput::bit(22));
  EXPECT_FALSE(vr.wantedMask() & GameInput::bit(23));
  keyboard.specialKey(GLUT_KEY_PAGE_UP, true, 0);
  // Page Down adds no run because extra action 1 was never set; Page Up alone accounts for the
  // single count.
  keyboard.specialKey(GLUT_KEY_PAGE_DOWN, true, 0);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(log.keys.empty());
}

TEST(VRGameInputClass, PartialControllerIsClassTwo) {
  GameInput pad;  // outlives the chain's clients, which tell it their masks as they leave
  GameInputChain chain;
  VRGameInput vr;
  chain.addClient(&vr);
  pad.kind = GameInput::Gamepad;
  pad.availableMask = GameInput::bit(0) | GameInput::bit(15) | GameInput::bit(20);
  pad.activateButton = 20;
  chain.setInput(&pad);
  // Class 2 lies between no controller (1) and the fully bound keyboard source (3): this pad has
  // one direction and activate, but no back.
  EXPECT_EQ(vr.controllerClass(), 2);
  EXPECT_EQ(vr.laserStick, -1);
  EXPECT_EQ(vr.back, -1);
  EXPECT_EQ(pad.wantedMask, GameInput::bit(15) | GameInput::bit(20));
}

}  // namespace
