// desktop/gui/controls/gui_chain_layout.h - GUIChainLayout, its visible children in a row of squares of its height, as wide as the row.
//
// The chain has no touch area of its own: only its children are hit, also
// where they reach outside it, so a touch on the spacing passes below.
#pragma once

#include "desktop/gui/core/gui_control.h"

class GUIChainLayout : public GUIControl {
 public:
  GUIChainLayout();

  bool hitTest(const Vec2f& point, Vec2f* local = nullptr) override;
  // Sets the chain's width to the row's length and asks the parent to lay out again.
  void layoutChildren() override;

  float spacing = 1.0f;  // between two visible children
};
