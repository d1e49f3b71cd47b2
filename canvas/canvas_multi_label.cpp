// canvas/canvas_multi_label.cpp - CanvasMultiLabel, a canvas drawing of a list of text lines with horizontal and vertical alignment.
#include "canvas/canvas_multi_label.h"

#include "canvas/canvas_drawing_impl.h"
#include "canvas/list_model.h"

CanvasMultiLabel::CanvasMultiLabel(ListModel* model) : model(model) {
  width = 0;
  height = 0;
}

int CanvasMultiLabel::lineHeight() {
  CanvasDrawing_Impl* c = drawingImpl();
  const int lh = c ? c->textHeight() : 1;
  return lh > 0 ? lh : 1;
}

int CanvasMultiLabel::visibleLineCount() {
  return drawingImpl() ? height / lineHeight() : height;
}

void CanvasMultiLabel::draw() {
  CanvasDrawing_Impl* c = drawingImpl();
  if (!c || !model)
    return;
  c->setColor(red, green, blue);
  const int n = model->count();
  const int lh = lineHeight();
  const int fit = height / lh;
  // The alignment shift is added to the scroll position. With 20 lines and room for 10, centring
  // starts 5 lines further down and bottom alignment 10.
  int line = firstLine;
  int y = 0;
  if (verticalAlign == 0) {
    if (n < fit)
      y = height / 2 - (n * lh) / 2;
    else
      line += (n - fit) / 2;
  } else if (verticalAlign == 1) {
    // Too few lines to fill the height: 3 lines of 10 pixels in a height of 100 start at y = 70.
    if (n < fit)
      y = height - n * lh;
    else
      line += n - fit;
  }
  // The anchor matches what drawTextAligned() expects for the same alignment code: centre, right
  // edge or left edge.
  const int anchor = horizontalAlign == 0 ? width / 2 : (horizontalAlign == 1 ? width : 0);
  // Stops before a line that would be cut off at the bottom. A line the model answers null for
  // leaves its row blank.
  for (; line < n && y <= height - lh; line++, y += lh)
    if (const ListModelLine* text = model->get(line))
      drawTextAligned(anchor, y, horizontalAlign, text->text, text->length, -1);
}
