// desktop/windows/vr/game_input.h - GameInput, the state of one game controller: sticks, buttons and masks.
//
// Inputs are numbered 0..29 and input i is bit i of every mask. Inputs 0, 1
// and 2 are two-axis sticks, the others buttons.
#pragma once

#include <cstdint>
#include <string>

class GameInputChain;

// A source announced to a chain is linked to it: destroying the source
// takes it out of the chain, so the chain never writes to a dead source.
// Copies are not linked.
class GameInput {
 public:
  static constexpr int INPUT_COUNT = 30;
  static constexpr int STICK_COUNT = 3;
  enum Kind { NoDevice = 0, Unknown = 1, Gamepad = 2, Gamepad2 = 3, Remote = 4, Remote2 = 5, Keyboard = 6 };

  struct State {
    float x = 0, y = 0;   // sticks: -1..1
    float value = 0;      // buttons: 0 or 1
    bool pressed = false;
  };

  GameInput() = default;
  GameInput(const GameInput& other) { copyState(other); }
  GameInput& operator=(const GameInput& other);
  // Leaves the chain it is the source of.
  virtual ~GameInput();
  // "no device", "unknown", "gamepad", "remote" or "keyboard" by kind.
  virtual std::string kindName() const;
  // "Joystick#%d" for the sticks, else "Button#%d".
  virtual std::string inputName(int i) const;

  static uint64_t bit(int i) { return uint64_t(1) << i; }
  bool has(int i) const { return i >= 0 && i < INPUT_COUNT && (availableMask & bit(i)) != 0; }
  bool isPressed(int i) const { return has(i) && states[i].pressed; }

  int kind = NoDevice;
  uint64_t availableMask = 0;
  uint64_t changedMask = 0;
  int activateButton = -1, backButton = -1;
  int pointerStick = -1;
  State states[INPUT_COUNT];
  uint64_t wantedMask = 0;   // the clients' wishes, within availableMask
  uint64_t pendingMask = 0;  // changes collected for the next poll

 private:
  friend class GameInputChain;
  void copyState(const GameInput& other);
  GameInputChain* sourceOf = nullptr;
};
