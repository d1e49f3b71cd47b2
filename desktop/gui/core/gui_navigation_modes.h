// desktop/gui/core/gui_navigation_modes.h - the navigation modes of a screen: whether arrow keys move the focus, and three flags read elsewhere.
#pragma once

struct GUINavigationMode {
  int mode;
  bool keyboardNavigation;  // arrow keys move the focus; focus-capable controls may take it
  bool bubbleFlag;          // read by the bubble placement
  bool flag3, flag4;        // not read by this build
};

// The entry of a mode index; an index outside the table gives mode 0.
const GUINavigationMode& guiNavigationMode(int mode);
inline bool guiKeyboardNavigation(int mode) { return guiNavigationMode(mode).keyboardNavigation; }
