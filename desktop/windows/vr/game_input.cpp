// desktop/windows/vr/game_input.cpp - names of controller kinds and inputs.
#include "desktop/windows/vr/game_input.h"

std::string GameInput::kindName() const {
  static const char* const names[] = {"no device", "unknown", "gamepad", "gamepad", "remote", "remote", "keyboard"};
  if (kind < 0 || kind > Keyboard) return "unknown";
  return names[kind];
}

std::string GameInput::inputName(int i) const {
  return (i >= 0 && i < STICK_COUNT ? "Joystick#" : "Button#") + std::to_string(i);
}
