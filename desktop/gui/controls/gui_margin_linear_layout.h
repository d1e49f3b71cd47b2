// desktop/gui/controls/gui_margin_linear_layout.h - GUIMarginLinearLayout, a linear layout inside margins whose margin-taking children reach into them.
//
// A child that takes margins gets the layout's margins on the sides where it
// touches the layout's border (all four for a single child, none at the
// sides between two children) and a rectangle widened by them, so edge
// children reach the border while keeping their content inside.
#pragma once

#include "desktop/gui/controls/gui_linear_layout.h"
#include "desktop/gui/core/gui_margin_handling.h"

class GUIMarginLinearLayout : public GUILinearLayout, public GUIMarginHandling {
 public:
  void layoutChildren() override;
  void placeChild(int index, const Rectf& rect) override;
  // Stores them and asks for layout.
  void setMargins(const GUIMargins& margins) override;

  GUIMargins margins;
};
