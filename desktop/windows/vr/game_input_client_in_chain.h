// desktop/windows/vr/game_input_client_in_chain.h - GameInputClientInChain, a client that joins a GameInputChain.
#pragma once

#include "desktop/windows/vr/game_input_client.h"

class GameInputChain;

class GameInputClientInChain : public GameInputClient {
 public:
  GameInputClientInChain() = default;
  GameInputClientInChain(const GameInputClientInChain&) = delete;
  GameInputClientInChain& operator=(const GameInputClientInChain&) = delete;
  // Leaves its chain.
  ~GameInputClientInChain() override;

  void setInput(GameInput*) override {}
  void buttonPressed(int) override {}
  // The chain's state while active, else the chain's empty state (null outside a chain).
  GameInput* input() override;
  // Stores the mask and updates the chain's union.
  void setWantedMask(uint64_t mask) override;

  uint64_t wantedMask() const { return wanted; }
  bool isActive() const { return active; }
  // An inactive client is left out of the union and gets the empty state.
  void setActive(bool on);
  GameInputChain* chain() const { return joined; }

 private:
  friend class GameInputChain;
  GameInputChain* joined = nullptr;
  uint64_t wanted = 0;
  bool active = true;
};
