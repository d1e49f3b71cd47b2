// desktop/windows/vr/game_input_client.h - GameInputClient, what receives a controller's state and presses.
#pragma once

#include <cstdint>

class GameInput;

class GameInputClient {
 public:
  virtual ~GameInputClient() = default;
  // A controller appeared or changed.
  virtual void setInput(GameInput* state) = 0;
  virtual void buttonPressed(int input) = 0;
  // The current state.
  virtual GameInput* input() = 0;
  // The inputs this client wants, as bits.
  virtual void setWantedMask(uint64_t mask) = 0;
};
