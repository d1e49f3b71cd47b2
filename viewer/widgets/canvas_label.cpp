// viewer/widgets/canvas_label.cpp - a label's sizes, its aligned text and its background fill.
#include "viewer/widgets/canvas_label.h"

// Measures and draws one line of text, with alignment and fill helpers that the derived widgets
// share.
CanvasLabel::CanvasLabel(const SString& text) : text(text) {}

LayoutSize CanvasLabel::getMinSize() { return {textWidthOf(text) + 2, textHeight()}; }

LayoutSize CanvasLabel::getMaxSize() { return {9999, textHeight()}; }

void CanvasLabel::draw() {
  if (visible) drawLabelText(0, 0);
}

void CanvasLabel::fillBackground() {
  if (backgroundAlpha == 0) return;
  setColor(background[0], background[1], background[2], backgroundAlpha);
  fillRect(0, 0, width, height);
}

void CanvasLabel::drawLabelText(int dx, int dy) {
  setColor(textColor[0], textColor[1], textColor[2]);
  const int th = textHeight();
  // For a width of 100 the anchor is column 99, 50 or 1 for right, centre or left.
  const int tx = horizontalAlign == 1 ? width - 1 : horizontalAlign == 0 ? width / 2 : 1;
  // For height 20 and text height 10 the top row is 10, 5 or 0.
  const int ty = verticalAlign == 1 ? height - th : verticalAlign == 0 ? height / 2 - th / 2 : 0;
  drawTextAligned(tx + dx, ty + dy, horizontalAlign, text.c_str(), text.len(), -1);
}
