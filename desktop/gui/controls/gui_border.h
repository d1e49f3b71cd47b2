// desktop/gui/controls/gui_border.h - GUIBorder, an image drawn as a border around one content control.
#pragma once

#include "desktop/gui/controls/gui_image.h"

class GUIBorder : public GUIImage {
 public:
  // The content, when given, becomes the first child.
  explicit GUIBorder(GUIControl* content = nullptr);
  // The first child in the inner rectangle, at its preferred aspect, centred.
  void layoutChildren() override;

  float borderWidth = 10;
  float borderFraction = 0;  // of the shorter side, added to borderWidth
};
