// desktop/windows/vr/glut_game_input.cpp - key maps, the on/off switch and key-to-input updates.
#include "desktop/windows/vr/glut_game_input.h"

#include "desktop/windows/vr/game_input_chain.h"
#include <GL/freeglut.h>

// Looks up key events in two tables filled here, one for typed characters and one for GLUT special
// codes, and lets apply write the binding found into one shared controller state. The chain is
// handed that state's address, and switchOnOff announces it only after kind, masks and button
// roles are all changed. While the source is off both lookups are skipped and the key is reported
// as not taken, except for backslash.
GLUTGameInput::GLUTGameInput(GameInputChain& chain)
    : chain(chain),
      keys{{'a', {0, StickLeft}},  {'s', {0, StickDown}},  {'d', {0, StickRight}}, {'w', {0, StickUp}},
           {'p', {19, Button}},    {13, {20, Button}},     {27, {21, Button}},     {'j', {1, StickLeft}},
           {'k', {1, StickDown}},  {'l', {1, StickRight}}, {'i', {1, StickUp}}},
      specialKeys{{GLUT_KEY_UP, {17, Button}},         {GLUT_KEY_DOWN, {18, Button}},
                  {GLUT_KEY_LEFT, {15, Button}},       {GLUT_KEY_RIGHT, {16, Button}},
                  {GLUT_KEY_CTRL_L, {24, Button}},     {GLUT_KEY_CTRL_R, {26, Button}},
                  {GLUT_KEY_PAGE_UP, {22, Button}},    {GLUT_KEY_PAGE_DOWN, {23, Button}},
                  {GLUT_KEY_SHIFT_L, {4, Button}},     {GLUT_KEY_SHIFT_R, {9, Button}}} {}

void GLUTGameInput::switchOnOff() {
  if (enabled()) {
    state.kind = GameInput::NoDevice;
    state.availableMask = 0;
    state.activateButton = state.backButton = state.pointerStick = -1;
  } else {
    state.kind = nextKind;
    // The kind alternates each time the source comes on: from the initial Gamepad, switching on,
    // off and on again gives Gamepad, NoDevice, Keyboard.
    nextKind = nextKind == GameInput::Gamepad ? GameInput::Keyboard : GameInput::Gamepad;
    state.availableMask = KEYBOARD_MASK;
    state.activateButton = 20;
    state.backButton = 21;
    state.pointerStick = 0;
  }
  // Inputs no longer available are no longer wanted.
  state.wantedMask &= state.availableMask;
  announce();
}

bool GLUTGameInput::key(unsigned char c, bool pressed) {
  if (c == '\\') {
    if (pressed) switchOnOff();
    return true;
  }
  if (!enabled()) return false;
  // With Ctrl held, letters arrive as codes 1 to 26, and adding 96 restores them: 16 becomes 112,
  // 'p'. Codes 13 and 27 stay as they are because they have bindings of their own.
  if (c < 32 && c != 27 && c != 13) c = static_cast<unsigned char>(c + 96);
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  const auto it = keys.find(c);
  if (it == keys.end()) return false;
  apply(it->second, pressed);
  return true;
}

bool GLUTGameInput::specialKey(int code, bool pressed, int modifiers) {
  if (!enabled() || modifiers != 0) return false;
  const auto it = specialKeys.find(code);
  if (it == specialKeys.end()) return false;
  apply(it->second, pressed);
  return true;
}

void GLUTGameInput::apply(const Binding& b, bool pressed) {
  GameInput::State& s = state.states[b.input];
  state.changedMask |= GameInput::bit(b.input);
  state.pendingMask |= GameInput::bit(b.input);
  const float v = pressed ? 1.0f : 0.0f;
  switch (b.kind) {
    case StickLeft:
      s.x = pressed ? -1.0f : 0.0f;
      return;
    case StickRight:
      s.x = v;
      return;
    case StickUp:
      s.y = v;
      return;
    case StickDown:
      s.y = pressed ? -1.0f : 0.0f;
      return;
    default:
      break;
  }
  // A repeated press from a held key stops here, so the chain hears of one press until the key is
  // released.
  if (s.pressed == pressed) return;
  s.pressed = pressed;
  s.value = v;
  if (pressed && (state.wantedMask & GameInput::bit(b.input))) chain.buttonPressed(b.input);
}

void GLUTGameInput::announce() { chain.setInput(&state); }

GLUTGameInput& glutGameInput() {
  static GLUTGameInput source(gameInputChain());
  return source;
}
