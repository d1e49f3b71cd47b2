// desktop/windows/vr/game_input_chain.cpp - passing state and presses along the chain, keeping the mask union.
#include "desktop/windows/vr/game_input_chain.h"

#include "desktop/windows/vr/game_input_client_in_chain.h"
#include <algorithm>

GameInputChain::~GameInputChain() {
  if (sourceState) sourceState->sourceOf = nullptr;
  for (GameInputClientInChain* c : members) c->joined = nullptr;
}

void GameInputChain::forgetSource(GameInput* state) {
  if (state == sourceState) setInput(nullptr);
}

void GameInputChain::setInput(GameInput* state) {
  if (sourceState && sourceState != state) sourceState->sourceOf = nullptr;
  // A source feeds one chain: another one it fed lets go of it.
  if (state && state->sourceOf && state->sourceOf != this) state->sourceOf->forgetSource(state);
  if (state) state->sourceOf = this;
  sourceState = state;
  wantedUnion = 0;
  // A copy: a client may leave the chain while it is told.
  const std::vector<GameInputClientInChain*> list = members;
  for (GameInputClientInChain* c : list)
    if (std::find(members.begin(), members.end(), c) != members.end()) c->setInput(state);
  // Clients that kept their masks still need the new source told of them.
  updateUnion();
}

void GameInputChain::buttonPressed(int input) {
  if (input < 0 || input >= GameInput::INPUT_COUNT) return;
  const std::vector<GameInputClientInChain*> list = members;
  for (GameInputClientInChain* c : list)
    if (std::find(members.begin(), members.end(), c) != members.end() && (c->wanted & GameInput::bit(input)))
      c->buttonPressed(input);
}

GameInput* GameInputChain::input() {
  if (!sourceState) return &empty;
  sourceState->changedMask = sourceState->pendingMask;
  sourceState->pendingMask = 0;
  return sourceState;
}

void GameInputChain::setWantedMask(uint64_t mask) {
  if (sourceState) sourceState->wantedMask = mask & sourceState->availableMask;
}

void GameInputChain::addClient(GameInputClientInChain* client) {
  if (!client || client->joined) return;
  members.push_back(client);
  client->joined = this;
  // Told even when there is none: a source that went while it was out must not stay in its hands.
  client->setInput(sourceState);
  updateUnion();
}

void GameInputChain::removeClient(GameInputClientInChain* client) {
  if (!client || client->joined != this) return;
  members.erase(std::remove(members.begin(), members.end(), client), members.end());
  client->joined = nullptr;
  updateUnion();
}

uint64_t GameInputChain::activeUnion() const {
  uint64_t u = 0;
  for (const GameInputClientInChain* c : members)
    if (c->active) u |= c->wanted;
  return u;
}

void GameInputChain::updateUnion() {
  const uint64_t u = activeUnion();
  if (u == wantedUnion) return;
  wantedUnion = u;
  setWantedMask(u);
}

GameInputChain& gameInputChain() {
  static GameInputChain chain;
  return chain;
}
