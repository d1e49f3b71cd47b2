// desktop/windows/vr/game_input_client_in_chain.cpp - a chain member's state and mask.
#include "desktop/windows/vr/game_input_client_in_chain.h"

#include "desktop/windows/vr/game_input_chain.h"

// Relays a member's wishes to its chain: a change of mask or activity makes the chain recompute
// its union, and destruction takes the member off the chain's list.
GameInputClientInChain::~GameInputClientInChain() {
  if (joined) joined->removeClient(this);
}

GameInput* GameInputClientInChain::input() {
  if (!joined) return nullptr;
  // The chain's input() also uses up the source's pending changes, which an inactive client's poll
  // must leave alone.
  return active ? joined->input() : joined->emptyState();
}

void GameInputClientInChain::setWantedMask(uint64_t mask) {
  wanted = mask;
  if (joined) joined->updateUnion();
}

void GameInputClientInChain::setActive(bool on) {
  active = on;
  if (joined) joined->updateUnion();
}
