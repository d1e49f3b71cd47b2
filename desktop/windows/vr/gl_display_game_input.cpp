// desktop/windows/vr/gl_display_game_input.cpp - presses to keys.
#include "desktop/windows/vr/gl_display_game_input.h"

#include "desktop/gui/core/gui_key_handling.h"
#include "desktop/windows/vr/game_input_keys.h"

// Turns controller presses into display keys: setInput remembers the state and asks for just the
// inputs that map to a key, and buttonPressed translates against that state.
void GLDisplayGameInput::setInput(GameInput* state) {
  current = state;
  setWantedMask(guiKeyInputs(state));
}

void GLDisplayGameInput::buttonPressed(int input) {
  if (const int key = guiKeyForInput(current, input)) target.key(key, 0);
}
