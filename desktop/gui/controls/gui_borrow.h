// desktop/gui/controls/gui_borrow.h - GUIBorrow, a container whose children all take its own size.
#pragma once

#include "desktop/gui/core/gui_control.h"

class GUIBorrow : public GUIControl {
 public:
  void layoutChildren() override;
  // Makes control the only child (nothing when it already is the first).
  void setOnlyChild(GUIControl* control);
  GUIControl* firstChild() const { return getChildren().empty() ? nullptr : getChildren().front(); }
};
