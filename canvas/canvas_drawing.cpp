// canvas/canvas_drawing.cpp - the owner drawing's size and its unlinking from the back-end.
#include "canvas/canvas_drawing.h"

#include "canvas/scanvas_impl.h"
#include <algorithm>

CanvasDrawing::~CanvasDrawing() {
  if (impl) impl->ownerGone();
}

bool CanvasDrawing::resize(int32_t w, int32_t h) {
  width = std::max<int32_t>(w, 1);
  height = std::max<int32_t>(h, 1);
  return true;
}
