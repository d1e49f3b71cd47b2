// desktop/windows/vr/game_input.cpp - names of controller kinds and inputs.
#include "desktop/windows/vr/game_input.h"

#include "desktop/windows/vr/game_input_chain.h"
#include <algorithm>

// Ties a controller's state to the chain it feeds: destruction tells the linked chain, while
// copying carries the state and masks but leaves each object's own link alone.
GameInput::~GameInput() {
  if (sourceOf) sourceOf->forgetSource(this);
}

GameInput& GameInput::operator=(const GameInput& other) {
  if (this != &other) copyState(other);
  return *this;
}

void GameInput::copyState(const GameInput& other) {
  kind = other.kind;
  availableMask = other.availableMask;
  changedMask = other.changedMask;
  activateButton = other.activateButton;
  backButton = other.backButton;
  pointerStick = other.pointerStick;
  std::copy(std::begin(other.states), std::end(other.states), std::begin(states));
  wantedMask = other.wantedMask;
  pendingMask = other.pendingMask;
}

std::string GameInput::kindName() const {
  static const char* const names[] = {"no device", "unknown", "gamepad", "gamepad", "remote", "remote", "keyboard"};
  // The table is indexed by kind, so a kind added after Keyboard needs both an entry and a new
  // bound here.
  if (kind < 0 || kind > Keyboard) return "unknown";
  return names[kind];
}

std::string GameInput::inputName(int i) const {
  // Input 2 gives "Joystick#2" and input 3 "Button#3"; a negative number takes the button branch
  // too.
  return (i >= 0 && i < STICK_COUNT ? "Joystick#" : "Button#") + std::to_string(i);
}
