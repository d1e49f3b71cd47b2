// desktop/gui/controls/gui_inner_scroll.h - GUIInnerScroll, the default content of a scroll area: draws only what the scroll shows.
#pragma once

#include "desktop/gui/core/gui_control.h"

class GUIInnerScroll : public GUIControl {
 public:
  // Children outside the scroll's view are skipped.
  void draw() override;
  // The base layout, then the background over the content and, along each
  // scrolling axis, one scroll size beyond both ends (so overscroll shows it too).
  void layoutChildren() override;
  // The old background leaves the tree; null removes it.
  void setBackground(GUIControl* control);

  GUIControl* background = nullptr;  // also a child
};
