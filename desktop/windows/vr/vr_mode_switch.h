// desktop/windows/vr/vr_mode_switch.h - setVRMode, switching the program's VR mode on and off.
#pragma once

class GUIControlsAppVRModeListener;
class VRAppGUI;
class VRModeListener;

// On: VRGameInput joins the chain, the VR screen (made on first use, kept
// afterwards) goes onto the application root with the screen's insets as
// margins and its head turned with the screen, the keyboard focus is
// cleared, listener becomes the chain's last link (after the screen and
// the link that moves the application's controls) and the welcome shows. Off: the reverse, and listener hears
// vrModeChanged(false). Nothing when the mode does not change.
void setVRMode(bool on, VRModeListener* listener);
bool vrModeOn();
// The VR screen, null before VR mode was first asked for.
VRAppGUI* vrAppGUI();
// The screen's next link, made with it.
GUIControlsAppVRModeListener* vrControlsListener();
// A listener about to go: the chain stops pointing at it.
void forgetVRModeListener(VRModeListener* listener);
// Drops the VR screen (at shutdown, and between tests).
void releaseVRAppGUI();
