// tests/desktop/windows/vr/gl_display_game_input_test.cpp - keys the keyboard's game input takes reach the display as GUI keys.
#include "desktop/windows/vr/gl_display_game_input.h"

#include "desktop/gui/core/gui_key_handling.h"
#include "desktop/windows/vr/game_input_chain.h"
#include "desktop/windows/vr/glut_game_input.h"
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Follows a key from the keyboard controller through the chain to GLDisplayGameInput, which turns
// the button back into a key code for its display. KeyLog takes the display's place and records
// the codes in order. The keyboard has to be switched on with a backslash first, as it takes no
// other key while off.
struct KeyLog : GUIKeyHandling {
  std::vector<int> keys;
  bool key(int k, int) override {
    keys.push_back(k);
    return true;
  }
};

TEST(GLDisplayGameInput, TakenKeysComeBackAsGUIKeysOnlyWhileActive) {
  GameInputChain chain;
  GLUTGameInput keyboard{chain};
  KeyLog display;
  GLDisplayGameInput client(display);
  chain.addClient(&client);
  keyboard.key('\\', true);
  EXPECT_EQ(client.wantedMask(), GameInput::bit(15) | GameInput::bit(16) | GameInput::bit(17) | GameInput::bit(18) |
                                     GameInput::bit(20) | GameInput::bit(21));
  struct Press { bool special; int code; };
  const Press presses[] = {{false, 13}, {false, 27}, {true, GLUT_KEY_UP}, {true, GLUT_KEY_LEFT}, {false, 'p'}};
  for (const Press& p : presses) {
    EXPECT_TRUE(p.special ? keyboard.specialKey(p.code, true, 0) : keyboard.key((unsigned char)p.code, true));
    // Each key is released so that Enter is not still held when it is pressed again below; a held
    // key gives no new press.
    p.special ? keyboard.specialKey(p.code, false, 0) : keyboard.key((unsigned char)p.code, false);
  }
  // The arrows arrive as 4096 plus their freeglut code: Up is 101, giving 4197, and Left is 100,
  // giving 4196.
  EXPECT_EQ(display.keys, (std::vector<int>{13, 27, 4197, 4196}));  // 'p' (button 19) is no key

  client.setActive(false);  // VR mode's own client delivers them
  keyboard.key(13, true);
  keyboard.key(13, false);
  EXPECT_EQ(display.keys.size(), 4u);

  client.setActive(true);
  keyboard.key('\\', true);  // off: no controller, nothing wanted
  EXPECT_EQ(client.wantedMask(), 0u);
  EXPECT_FALSE(keyboard.key(13, true));
}

}  // namespace
