// desktop/gui/controls/gui_clip.h - GUIClip, a container whose content is cut at its bounds.
#pragma once

#include "desktop/gui/core/gui_control.h"

class GUIClip : public GUIControl {
 public:
  void layoutChildren() override;
  // Nothing at all when its bounds lie outside the current clip.
  void draw() override;

  Rectf clipRect;  // own coordinates
};
