// desktop/gui/navigation/trapezoid_bar.h - TrapezoidBar, a wing of the navigation bar: a full-height block whose inner edge curves up to the title row.
#pragma once

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_polygon.h"
#include "desktop/gui/core/gui_control.h"

class TrapezoidBar : public GUIControl {
 public:
  static constexpr int kCurveColumns = 8;
  static constexpr int kCurveRows = 4;

  TrapezoidBar();
  ~TrapezoidBar() override;

  // Places the block and the curve and rebuilds the curve's triangle strip.
  void layoutChildren() override;

  GUIImage image;      // the rectangular part
  GUIPolygon polygon;  // the curved part
  float rowHeight = 0; // where the curve meets the title row
  bool mirrored = false;  // the curve at the right end instead of the left
};
