// desktop/windows/keyboard_game_input.h - KeyboardGameInput, keys as game buttons; until game input is built it takes no key.
#pragma once

class KeyboardGameInput {
 public:
  // Joins the game-input chain; nothing to join yet.
  void connect() {}
  // Whether keys go to game input at all.
  bool enabled() const { return false; }
  // A typed key pressed (down) or released; whether game input took it.
  bool key(unsigned char, bool) { return false; }
  // Whether a GLUT special key is bound to a game button.
  bool bindsSpecialKey(int) const { return false; }
  // A bound special key pressed or released.
  void specialKey(int, bool) {}
};
