// desktop/windows/vr/vr_mode_switch.h - setVRMode, switching the program's VR mode on and off.
#pragma once

class VRAppGUI;
class VRModeListener;

// On: VRGameInput joins the chain, the VR screen (made on first use, kept
// afterwards) goes onto the application root, listener becomes the chain's
// last link and the welcome shows. Off: the reverse, and listener hears
// vrModeChanged(false). Nothing when the mode does not change.
void setVRMode(bool on, VRModeListener* listener);
bool vrModeOn();
// The VR screen, null before VR mode was first asked for.
VRAppGUI* vrAppGUI();
// A listener about to go: the chain stops pointing at it.
void forgetVRModeListener(VRModeListener* listener);
// Drops the VR screen (at shutdown, and between tests).
void releaseVRAppGUI();
