// canvas/autosized_canvas_window.cpp - placing and sizing a window in percent of its parent.
#include "canvas/autosized_canvas_window.h"

#include "canvas/canvas_window_container.h"

void AutosizedCanvasWindow::parentResized() {
  if (!parent) return;
  // 64 bits: a percentage from a script times a large parent must not overflow.
  const auto percentOf = [](int32_t percent, int32_t size) { return int32_t(int64_t(percent) * size / 100); };
  y = percentOf(percentY, parent->height);
  x = percentOf(percentX, parent->width);
  changeCount++;
  setSize(percentOf(percentWidth, parent->width), percentOf(percentHeight, parent->height));
}
