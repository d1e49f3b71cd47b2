// desktop/windows/vr/gui_key_redirector.h - GUIKeyRedirector, a key target that hands keys to the GUI's key entry point.
//
// VR mode's controller client types keys through it, so they take the
// same way as the keyboard's: the VR link, then the display.
#pragma once

#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_key_handling.h"

class GUIKeyRedirector : public GUIKeyHandling {
 public:
  bool key(int key, int modifiers) override { return guiKey(key, modifiers); }
};
