// canvas/canvas_multi_label.h - CanvasMultiLabel, a canvas drawing of a list of text lines with horizontal and vertical alignment.
#pragma once

#include "canvas/canvas_drawing.h"
#include <cstdint>

class ListModel;

class CanvasMultiLabel : public CanvasDrawing {
 public:
  // The model is not owned. The label starts 0 by 0, without a back-end.
  explicit CanvasMultiLabel(ListModel* model);

  // Lines that fit when too many: centred shows the middle ones, bottom the last ones.
  void draw() override;
  // Whole lines that fit the height (height itself without a back-end).
  int visibleLineCount();
  // The back-end's line height, 1 without one (or when it reports none).
  int lineHeight();

  ListModel* model;
  int32_t horizontalAlign = 0;  // 0 centred, 1 right, else left
  int32_t verticalAlign = 0;    // 0 centred, 1 bottom, else top
  int32_t firstLine = 0;        // scroll position
  int32_t red = 0, green = 0, blue = 0;
};
