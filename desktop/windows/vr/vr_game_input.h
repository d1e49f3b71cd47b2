// desktop/windows/vr/vr_game_input.h - VRGameInput, the chain client that binds controller inputs to VR roles.
//
// Its bindings are -1 for inputs the controller lacks. Direction, activate
// and back presses reach its key target as GUI keys (arrows, Enter, Escape).
#pragma once

#include "desktop/windows/vr/game_input_client_in_chain.h"
#include <functional>

class GUIKeyHandling;

class VRGameInput : public GameInputClientInChain {
 public:
  static constexpr int EXTRA_ACTIONS = 2;
  static constexpr int EXTRA_ACTION_INPUTS[EXTRA_ACTIONS] = {22, 23};

  void setInput(GameInput* state) override;
  void buttonPressed(int input) override;

  // 1 without a device, 3 with both sticks, laser buttons, directions, activate and back, else 2.
  int controllerClass() const;
  // Takes effect at the next setInput.
  void setExtraAction(int index, std::function<void()> action);
  void setKeyTarget(GUIKeyHandling* target) { keyTarget = target; }
  GameInput* state() const { return current; }

  int laserStick = -1, moveStick = -1;
  int activate = -1, back = -1;
  int left = -1, right = -1, up = -1, down = -1;
  int laserPrimary = -1, laserPrimary2 = -1, laserSecondary = -1;
  int modifier = -1;
  int extraInput[EXTRA_ACTIONS] = {-1, -1};  // -1: no action, or its input missing

 private:
  GameInput* current = nullptr;
  GUIKeyHandling* keyTarget = nullptr;
  std::function<void()> extraAction[EXTRA_ACTIONS];
};

// The program's one VR client, joined to the program's chain.
VRGameInput& vrGameInput();
