// desktop/gui/controls/gui_linear_layout.h - GUILinearLayout, children side by side in one row at a common height, the row scaled to fit and centred.
//
// Every child (hidden ones too) is scaled, keeping its preferred aspect, to
// the tallest preferred height H; the row of those sizes is then scaled
// uniformly into the layout's rectangle and centred there, without gaps.
#pragma once

#include "desktop/gui/core/gui_control.h"
#include <vector>

class GUILinearLayout : public GUIControl {
 public:
  // Each child's preferred size scaled to the tallest height.
  std::vector<Vec2f> childSizes();
  // (sum of the scaled widths, H); (0, 0) without children.
  Vec2f getPreferredSize() override;
  void layoutChildren() override;
  // Gives child index its rectangle.
  virtual void placeChild(int index, const Rectf& rect);

 protected:
  void layOutIn(const Rectf& area);
};
