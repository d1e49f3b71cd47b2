// viewer/widgets/canvas_slider_for_checkpoints.cpp - the checkpoint slider's thumb.
#include "viewer/widgets/canvas_slider_for_checkpoints.h"

void CanvasSliderForCheckpoints::drawThumb(int x, int y, int w, int h) {
  CanvasSlider::drawThumb(x, y, w, h);
  if (mode == TRACK) return;
  setColor(0, 0, 0);
  const int base = y + int(h * 0.9);
  // Left edge and side of each box, as fractions of the thumb.
  const double boxes[3][2] = {{0.1, 0.1}, {0.3, 0.2}, {0.6, 0.3}};
  for (const auto& box : boxes) {
    const int side = int(h * box[1]);
    drawRect(x + int(w * box[0]), base - side, int(w * box[1]), side);
  }
}
