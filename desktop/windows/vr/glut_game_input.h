// desktop/windows/vr/glut_game_input.h - GLUTGameInput, the keyboard acting as a game controller.
//
// Backslash switches it on and off. While on, bound keys set sticks and
// buttons of its GameInput; a new press of a wanted button goes to the
// chain's clients. Special keys are taken only without modifiers, so
// Shift/Ctrl/Alt + arrows still reach the GUI. GLUT thread only.
#pragma once

#include "desktop/windows/vr/game_input.h"
#include <map>

class GameInputChain;

class GLUTGameInput {
 public:
  // Stick directions: 4096 + the GLUT codes of the arrows.
  enum BindingKind { Button = 0, StickLeft = 4196, StickUp = 4197, StickRight = 4198, StickDown = 4199 };
  struct Binding {
    int input;
    int kind;
  };
  static constexpr uint64_t KEYBOARD_MASK = 0x5ff8217;  // inputs 0, 1, 2, 4, 9, 15-24, 26

  explicit GLUTGameInput(GameInputChain& chain);

  // A typed key pressed or released; whether game input took it.
  bool key(unsigned char c, bool pressed);
  // A GLUT special key; taken only while on and with no modifier held.
  bool specialKey(int code, bool pressed, int modifiers);
  // Makes this the chain's source and tells every client.
  void announce();

  bool enabled() const { return state.kind != GameInput::NoDevice; }
  const GameInput& gameInput() const { return state; }

 private:
  void switchOnOff();
  void apply(const Binding& b, bool pressed);

  GameInputChain& chain;
  GameInput state;
  std::map<unsigned char, Binding> keys;
  std::map<int, Binding> specialKeys;
  int nextKind = GameInput::Gamepad;
};

// The program's keyboard source, joined to the program's chain.
GLUTGameInput& glutGameInput();
