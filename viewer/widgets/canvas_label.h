// viewer/widgets/canvas_label.h - CanvasLabel, a line of text on the canvas, and the text and background helpers of its widget family.
//
// Sizes are measured through the widget's own back-end, so they are only
// meaningful while it is attached (th is 1 without a parent). A widget keeps
// its place and size when its parent is resized: its layout moves it.
#pragma once

#include "canvas/canvas_window.h"
#include "foundation/text/sstring.h"
#include "viewer/widgets/layout_box.h"
#include <cstdint>

class CanvasLabel : public CanvasWindow, public LayoutBox {
 public:
  explicit CanvasLabel(const SString& text);

  void parentResized() override {}
  LayoutSize getMinSize() override;  // (tw + 2, th)
  LayoutSize getMaxSize() override;  // (9999, th)
  void draw() override;

  // Text in the text colour at the aligned place, shifted by (dx, dy).
  void drawLabelText(int dx, int dy);
  void fillBackground();

  SString text;
  int horizontalAlign = 0;  // 0 centred, 1 right-aligned, else left-aligned
  int verticalAlign = 0;    // 0 centred, 1 bottom, else top
  int textColor[3] = {0, 0, 0};
  bool visible = true;  // false: draws nothing, takes no press
  uint8_t background[3] = {0, 0, 0};
  uint8_t backgroundAlpha = 0;  // 0: no background fill

 protected:
  int textWidthOf(const SString& s) { return textWidth(s.c_str(), s.len()); }
};
