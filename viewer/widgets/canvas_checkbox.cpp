// viewer/widgets/canvas_checkbox.cpp - the box, its tick and its toggling.
#include "viewer/widgets/canvas_checkbox.h"

// Draws a bevelled box with an optional tick, which the inherited release handling flips through
// onRelease.
CanvasCheckbox::CanvasCheckbox(const SString& text) : CanvasButton(text) {}

void CanvasCheckbox::draw() {
  if (!visible) return;
  // For a text height of 15, the box spans columns 0 to 12 and the text starts at 16.
  const int a = textHeight() + 1, c = a - a / 4;
  if (backgroundAlpha != 0) {
    setColor(background[0], background[1], background[2], backgroundAlpha);
    fillRect(0, 0, c, height);
  }
  setColor(textColor[0], textColor[1], textColor[2]);
  drawTextAligned(a, 0, -1, text.c_str(), text.len(), -1);
  drawBevel(c);
  if (!ticked) return;
  const int t = a / 6, u = a / 3;
  setColor(0, 0, 0);
  // The second pass, one column over, thickens the tick.
  for (int shift = 0; shift <= 1; shift++) {
    moveTo(t + shift, a / 2);
    lineTo(u + shift, c);
    lineTo(a - u + shift, t);
  }
}

bool CanvasCheckbox::onRelease() {
  ticked = !ticked;
  return true;
}
