// tests/desktop/windows/vr/glut_game_input_test.cpp - the keyboard as a controller: switching, sticks, buttons.
#include "desktop/windows/vr/glut_game_input.h"

#include "desktop/windows/vr/game_input_chain.h"
#include "desktop/windows/vr/game_input_client_in_chain.h"
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Drives GLUTGameInput with key events and checks the controller state it builds. Letters move the
// sticks, while other keys act as buttons that also call the clients wanting them. Backslash
// switches the controller on and off, and other keys are refused while it is off, so nearly every
// test begins with it.
struct Recorder : GameInputClientInChain {
  std::vector<int> presses;
  void buttonPressed(int i) override { presses.push_back(i); }
};

// The chain is declared first because keys is built from it and both keys and client must end
// before it.
struct Keyboard : ::testing::Test {
  GameInputChain chain;
  GLUTGameInput keys{chain};
  Recorder client;
  void SetUp() override { chain.addClient(&client); }
  const GameInput& s() { return keys.gameInput(); }
};

TEST_F(Keyboard, BackslashSwitchesOnAsGamepadThenKeyboard) {
  EXPECT_FALSE(keys.key('w', true));  // off: nothing taken
  EXPECT_TRUE(keys.key('\\', true));
  EXPECT_EQ(s().kind, 2);
  // The bits set are 0 to 2 for sticks, then buttons 4, 9, 15 to 24 and 26.
  EXPECT_EQ(s().availableMask, 0x5ff8217u);
  EXPECT_EQ(s().activateButton, 20);
  EXPECT_EQ(s().backButton, 21);
  EXPECT_EQ(s().pointerStick, 0);
  EXPECT_EQ(chain.source(), &s());
  keys.key('\\', true);
  EXPECT_EQ(s().kind, 0);
  EXPECT_EQ(s().availableMask, 0u);
  EXPECT_EQ(s().activateButton, -1);
  EXPECT_EQ(s().pointerStick, -1);
  keys.key('\\', true);
  EXPECT_EQ(s().kind, 6);
}

TEST_F(Keyboard, DirectionKeysDriveStickAxes) {
  keys.key('\\', true);
  struct Step { unsigned char c; bool down; float x0, y0, x1, y1; };
  const Step steps[] = {
      {'d', true, 1, 0, 0, 0},  {'a', true, -1, 0, 0, 0}, {'a', false, 0, 0, 0, 0},  // release of a zeroes x though d is held
      {'W', true, 0, 1, 0, 0},  {'s', false, 0, 0, 0, 0}, {'l', true, 0, 0, 1, 0},
      {'k', true, 0, 0, 1, -1}, {'I' - 64, true, 0, 0, 1, 1},  // Ctrl+I arrives as 9
  };
  for (const Step& st : steps) {
    EXPECT_TRUE(keys.key(st.c, st.down)) << st.c;
    EXPECT_EQ(s().states[0].x, st.x0) << st.c;
    EXPECT_EQ(s().states[0].y, st.y0) << st.c;
    EXPECT_EQ(s().states[1].x, st.x1) << st.c;
    EXPECT_EQ(s().states[1].y, st.y1) << st.c;
  }
  // Bits 0 and 1 are the two sticks. They stay pending because no client calls input() here.
  EXPECT_NE(s().pendingMask & 0x3, 0u);
  EXPECT_FALSE(keys.key('z', true));
}

TEST_F(Keyboard, NewPressOfAWantedButtonReachesClients) {
  keys.key('\\', true);
  client.setWantedMask(GameInput::bit(20) | GameInput::bit(17));
  keys.key(13, true);
  keys.key(13, true);  // still held: no new press
  keys.key(13, false);
  EXPECT_TRUE(keys.specialKey(GLUT_KEY_UP, true, 0));
  // Enter is button 20 and Up is 17; the repeated Enter adds no second 20.
  EXPECT_EQ(client.presses, (std::vector<int>{20, 17}));
  EXPECT_TRUE(s().states[17].pressed);
  EXPECT_FALSE(s().states[20].pressed);
}

TEST_F(Keyboard, UnwantedButtonChangesStateButCallsNoOne) {
  keys.key('\\', true);
  client.setWantedMask(GameInput::bit(20));
  // The key counts as taken even though no client wants button 19, so the return value does not
  // tell whether anyone was called.
  EXPECT_TRUE(keys.key('p', true));
  EXPECT_TRUE(s().states[19].pressed);
  EXPECT_EQ(s().states[19].value, 1.0f);
  EXPECT_TRUE(client.presses.empty());
}

TEST_F(Keyboard, SpecialKeysOnlyWhileOnAndWithoutModifiers) {
  EXPECT_FALSE(keys.specialKey(GLUT_KEY_LEFT, true, 0));
  keys.key('\\', true);
  // With Shift held the arrows are refused and their buttons stay up, which leaves such
  // combinations to other handlers.
  for (int code : {GLUT_KEY_LEFT, GLUT_KEY_UP, GLUT_KEY_RIGHT, GLUT_KEY_DOWN})
    EXPECT_FALSE(keys.specialKey(code, true, GLUT_ACTIVE_SHIFT)) << code;
  EXPECT_FALSE(s().states[15].pressed);
  EXPECT_FALSE(keys.specialKey(GLUT_KEY_F1, true, 0));
  // Each pair is a key code and the index of the button it presses.
  const int bound[][2] = {{GLUT_KEY_LEFT, 15}, {GLUT_KEY_RIGHT, 16}, {GLUT_KEY_CTRL_L, 24}, {GLUT_KEY_CTRL_R, 26},
                          {GLUT_KEY_PAGE_UP, 22}, {GLUT_KEY_PAGE_DOWN, 23}, {GLUT_KEY_SHIFT_L, 4}, {GLUT_KEY_SHIFT_R, 9}};
  for (const auto& b : bound) {
    EXPECT_TRUE(keys.specialKey(b[0], true, 0)) << b[0];
    EXPECT_TRUE(s().states[b[1]].pressed) << b[0];
  }
}

TEST_F(Keyboard, AKeyHeldAtSwitchOffKeepsItsState) {
  keys.key('\\', true);
  keys.key('p', true);
  keys.key('d', true);
  // Off and on again with no release in between: button 19 and the x axis come back as they were.
  keys.key('\\', true);
  keys.key('\\', true);
  EXPECT_TRUE(s().states[19].pressed);
  EXPECT_EQ(s().states[0].x, 1.0f);
}

}  // namespace
