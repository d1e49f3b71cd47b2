// desktop/gui/core/gui_margin_handling.h - GUIMarginHandling, controls that take margins from the layout that places them.
#pragma once

class GUIControl;

struct GUIMargins {
  float left = 0, top = 0, right = 0, bottom = 0;
};

class GUIMarginHandling {
 public:
  virtual ~GUIMarginHandling() = default;
  virtual void setMargins(const GUIMargins& margins) { (void)margins; }
};

// Hands the margins to control when it takes margins; nothing otherwise.
void forwardMargins(GUIControl* control, const GUIMargins& margins);
