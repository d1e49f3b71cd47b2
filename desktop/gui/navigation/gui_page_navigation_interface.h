// desktop/gui/navigation/gui_page_navigation_interface.h - GUIPageNavigationInterface, what pages see of the page navigator that shows them.
#pragma once

#include "desktop/gui/core/gui_margin_handling.h"
#include <cstdint>

class GUIControl;

class GUIPageNavigationInterface {
 public:
  virtual ~GUIPageNavigationInterface() = default;

  // Shows page (not null), sliding it in when animated; moveToRoot makes it
  // the bottom page. flag reaches a new page's didAddInNavigator.
  virtual void push(GUIControl* page, bool animated, bool moveToRoot, uint8_t flag) = 0;
  // The user's back action; false only when it reached the root page.
  virtual bool back() = 0;
  // How far the bar reaches down over the pages: their top inset.
  virtual float barOverlap() { return 0; }
  // The insets the pages keep free for the navigator's surroundings.
  virtual GUIMargins getMargins() { return {}; }
  // Gives the bar the current page's titles and side controls; direction
  // 0 at once, 1 forward, 2 backward.
  virtual void updateBar(int direction) = 0;
};
