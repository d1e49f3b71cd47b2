// tests/canvas/refresh_counter.h - RefreshCounter, a canvas back-end that counts the redraws asked of it.
#pragma once

#include "canvas/canvas_drawing.h"
#include "canvas/scanvas_impl.h"

class RefreshCounter : public SCanvas_Impl {
 public:
  explicit RefreshCounter(CanvasDrawing* owner) : SCanvas_Impl(owner) {}
  void refresh() override { refreshes++; }
  int refreshes = 0;
};
