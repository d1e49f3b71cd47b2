// desktop/gui/gui_page_navigation_interface.h - GUIPageNavigationInterface, what the pages of a page navigator may ask of it.
#pragma once

#include "desktop/gui/gui_margin_handling.h"
#include <cstdint>

class GUIControl;

class GUIPageNavigationInterface {
 public:
  virtual ~GUIPageNavigationInterface() = default;
  // Shows page (not null); moveToRoot makes it the root page; flag is handed to the new page.
  virtual void push(GUIControl* page, bool animated, bool moveToRoot, uint8_t flag) = 0;
  // The user's back action; false only when it reached the root page.
  virtual bool back() = 0;
  // How far the bar reaches over the pages: their top inset.
  virtual float barOverlap() { return 0; }
  // The insets pages keep free for the navigator's surroundings.
  virtual GUIMargins getMargins() { return {}; }
  // Gives the bar the current page's title, back title and side controls (0 none, 1 forward, 2 backward).
  virtual void updateBar(int direction) = 0;
};
