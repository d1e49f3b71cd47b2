// desktop/windows/vr/vr_game_input.cpp - bindings from the controller's inputs, presses turned into GUI keys.
#include "desktop/windows/vr/vr_game_input.h"

#include "desktop/gui/core/gui_key_handling.h"
#include "desktop/windows/vr/game_input.h"
#include "desktop/windows/vr/game_input_chain.h"
#include "desktop/windows/vr/game_input_keys.h"

namespace {
// A null s yields -1, so setInput(nullptr) clears the bindings.
int ifHas(const GameInput* s, int i) { return s && s->has(i) ? i : -1; }
uint64_t bitOf(int i) { return i >= 0 ? GameInput::bit(i) : 0; }
}  // namespace

void VRGameInput::setInput(GameInput* s) {
  current = s;
  laserStick = ifHas(s, 1);
  moveStick = ifHas(s, 0);
  // The argument is evaluated before ifHas can test s, hence the separate null check.
  activate = ifHas(s, s ? s->activateButton : -1);
  back = ifHas(s, s ? s->backButton : -1);
  left = ifHas(s, 15);
  right = ifHas(s, 16);
  up = ifHas(s, 17);
  down = ifHas(s, 18);
  laserPrimary = ifHas(s, 24);
  laserPrimary2 = ifHas(s, 9);
  laserSecondary = ifHas(s, 26);
  modifier = ifHas(s, 4);
  uint64_t mask = guiKeyInputs(s);
  for (int k = 0; k < EXTRA_ACTIONS; k++) {
    extraInput[k] = extraAction[k] ? ifHas(s, EXTRA_ACTION_INPUTS[k]) : -1;
    // An extra input joins the mask only if it has an action and the controller has it.
    mask |= bitOf(extraInput[k]);
  }
  setWantedMask(mask);
}

void VRGameInput::buttonPressed(int input) {
  // Unbound extra inputs are -1 too, so a negative input would match them and could run an action
  // set since the last setInput.
  if (input < 0) return;
  for (int k = 0; k < EXTRA_ACTIONS; k++)
    if (extraInput[k] == input && extraAction[k]) extraAction[k]();
  // An input that ran an extra action still goes on to the key lookup, so one press can do both.
  const int key = guiKeyForInput(current, input);
  if (key && keyTarget) keyTarget->key(key, 0);
}

int VRGameInput::controllerClass() const {
  if (!current || current->kind == GameInput::NoDevice) return 1;
  for (int i : {0, 1, 24, 26, 15, 16, 17, 18})
    if (!current->has(i)) return 2;
  // These two inputs vary by controller, so they are checked through the bindings, which setInput
  // must have filled first.
  return activate >= 0 && back >= 0 ? 3 : 2;
}

void VRGameInput::setExtraAction(int index, std::function<void()> action) {
  if (index >= 0 && index < EXTRA_ACTIONS) extraAction[index] = std::move(action);
}

VRGameInput& vrGameInput() {
  // The chain first, so it outlives the client that leaves it on destruction.
  GameInputChain& chain = gameInputChain();
  static VRGameInput client;
  // Tested on every call, so the client is not added again while it reports a chain.
  if (!client.chain()) chain.addClient(&client);
  return client;
}
