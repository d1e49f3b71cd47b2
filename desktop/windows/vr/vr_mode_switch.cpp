// desktop/windows/vr/vr_mode_switch.cpp - the one VR screen and the on/off switch.
#include "desktop/windows/vr/vr_mode_switch.h"

#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_screen.h"
#include "desktop/windows/vr/game_input_chain.h"
#include "desktop/windows/vr/gl_display_game_input.h"
#include "desktop/windows/vr/gui_controls_app_vr_mode_listener.h"
#include "desktop/windows/vr/vr_app_gui.h"
#include "desktop/windows/vr/vr_game_input.h"
#include <memory>
#include <numbers>

namespace {

// Keeps one VR screen and links it into a chain of mode listeners: screen, then controls, then the
// caller's listener. Switching on swaps the display's key client for the VR input and puts the
// screen on the root; switching off takes both back but keeps the screen for the next session.
// This state is file-wide, so releaseVRAppGUI must run before a fresh start.
VRAppGUI* screen = nullptr;  // one reference, kept between sessions
std::unique_ptr<GUIControlsAppVRModeListener> controls;  // the screen's next link
VRModeListener* last = nullptr;
bool on = false;

// The click brings no listener of its own, so the one given when the mode was switched on is
// passed again.
void closeClicked(const GUICallbackArg&, void*) { setVRMode(false, last); }

// VR mode's own client turns the same presses into keys: the display's would give them twice.
void setDisplayKeysActive(bool active) {
  for (GameInputClientInChain* c : gameInputChain().clients())
    if (auto* keys = dynamic_cast<GLDisplayGameInput*>(c)) keys->setActive(active);
}

// Turns the safe area into margins: with width 1000, safeX 40 and safeWidth 900 the right margin
// is 60. An empty safe area gives no margins.
GUIMargins screenInsets() {
  const GUIScreen& s = guiCurrentScreen();
  if (s.safeWidth <= 0 || s.safeHeight <= 0) return {};
  return {float(s.safeX), float(s.safeY), float(s.width - s.safeX - s.safeWidth),
          float(s.height - s.safeY - s.safeHeight)};
}

}  // namespace

void setVRMode(bool wanted, VRModeListener* listener) {
  // A repeated request stops here, so it does not replace the listener either.
  if (wanted == on) return;
  GUIRoot* root = guiAppRoot();
  if (wanted) {
    VRGameInput& vr = vrGameInput();  // joins the chain
    setDisplayKeysActive(false);
    if (!screen) {
      screen = new VRAppGUI(vr);
      screen->closeCallback = GUIFunctionCallback::make(closeClicked);
      controls = std::make_unique<GUIControlsAppVRModeListener>(*screen);
      screen->next = controls.get();
    }
    on = true;
    if (root) {
      root->addChild(screen);
      screen->setRect(0, 0, root->getWidth(), root->getHeight());
      root->setFocus(nullptr);
    }
    screen->setMargins(screenInsets());
    // The view's up follows the screen's turn.
    screen->head().orientation = Quaternion::fromAxisAngle(
        Vec3f{0, 0, 1}, -float(guiCurrentScreen().orientation) * std::numbers::pi_v<float> / 2);
    last = listener;
    controls->next = listener;
    screen->showWelcome(true);
    return;
  }
  // Cleared first, so a nested request to switch off returns at the check above.
  on = false;
  gameInputChain().removeClient(&vrGameInput());
  setDisplayKeysActive(true);
  if (screen) {
    // A null listener leaves the one from switching on in the chain, which still hears the change.
    if (listener) controls->next = listener;
    screen->dismissWelcome();
    screen->removeFromParent();
    screen->vrModeChanged(false);
  } else if (listener) {
    listener->vrModeChanged(false);
  }
}

bool vrModeOn() { return on; }

VRAppGUI* vrAppGUI() { return screen; }

GUIControlsAppVRModeListener* vrControlsListener() { return controls.get(); }

// Only compares the pointer with the two places that keep it, and never calls through it.
void forgetVRModeListener(VRModeListener* listener) {
  if (!listener) return;
  if (last == listener) last = nullptr;
  if (controls && controls->next == listener) controls->next = nullptr;
}

void releaseVRAppGUI() {
  // The controls link was built on *screen, so it goes before the screen's reference is dropped.
  controls.reset();  // puts back what is still on the panel
  if (screen) {
    screen->removeFromParent();
    screen->decref();
  }
  screen = nullptr;
  last = nullptr;
  on = false;
}
