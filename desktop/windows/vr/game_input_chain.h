// desktop/windows/vr/game_input_chain.h - GameInputChain, which hands one source's state and presses to its clients.
//
// The chain owns neither the source state nor the clients; clients leave it
// in their destructors and a source in its own. A chain that goes first
// lets go of both. It keeps the union of the active clients' wanted
// masks and tells the source when it changes. GLUT thread only.
#pragma once

#include "desktop/windows/vr/game_input.h"
#include "desktop/windows/vr/game_input_client.h"
#include <vector>

class GameInputClientInChain;

class GameInputChain : public GameInputClient {
 public:
  GameInputChain() = default;
  GameInputChain(const GameInputChain&) = delete;
  GameInputChain& operator=(const GameInputChain&) = delete;
  ~GameInputChain() override;

  // Stores the source, clears the union and passes the source to every client.
  void setInput(GameInput* state) override;
  // To every client whose wanted mask has the input's bit.
  void buttonPressed(int input) override;
  // Moves the source's pending changes into its changedMask; the source state (the empty one without a source).
  GameInput* input() override;
  // The source's wantedMask = mask within what it has.
  void setWantedMask(uint64_t mask) override;

  // Nothing when the client is already in a chain.
  void addClient(GameInputClientInChain* client);
  // Nothing when the client belongs to another chain.
  void removeClient(GameInputClientInChain* client);

  GameInput* source() const { return sourceState; }
  GameInput* emptyState() { return &empty; }
  uint64_t unionMask() const { return wantedUnion; }
  const std::vector<GameInputClientInChain*>& clients() const { return members; }

 private:
  friend class GameInputClientInChain;
  friend class GameInput;
  // The source is going: the clients are told there is none.
  void forgetSource(GameInput* state);
  uint64_t activeUnion() const;
  // Stores the union and tells the source when it changed.
  void updateUnion();

  GameInput* sourceState = nullptr;
  GameInput empty;
  uint64_t wantedUnion = 0;
  std::vector<GameInputClientInChain*> members;
};

// The program's one chain.
GameInputChain& gameInputChain();
