// desktop/windows/vr/gl_display_game_input.h - GLDisplayGameInput, the chain client that hands controller presses to the display's keys.
//
// With game input switched on the keyboard's Enter, Escape and arrows are
// the controller's; this client gives their presses back to the display's
// key handling (GLDisplay) as GUI keys, so the program stays usable. The
// display itself knows nothing of game input. While VR mode's own client
// delivers the same keys, this one is set inactive.
#pragma once

#include "desktop/windows/vr/game_input_client_in_chain.h"

class GUIKeyHandling;

class GLDisplayGameInput : public GameInputClientInChain {
 public:
  // target is not owned and must outlive the client.
  explicit GLDisplayGameInput(GUIKeyHandling& target) : target(target) {}

  // Wants the directions, activate and back the controller has.
  void setInput(GameInput* state) override;
  void buttonPressed(int input) override;

 private:
  GUIKeyHandling& target;
  GameInput* current = nullptr;
};
