// bench/canvas/fixed_metrics_drawing.h - FixedMetricsDrawing, a canvas back-end that measures text at a fixed size and draws nothing.
#pragma once

#include "canvas/canvas_drawing_impl.h"
#include <cstring>

struct FixedMetricsDrawing : CanvasDrawing_Impl {
  using CanvasDrawing_Impl::CanvasDrawing_Impl;
  int textWidth(const char* text, int len) override { return 6 * (len < 0 ? int(strlen(text)) : len); }
  int textHeight() override { return 12; }
  void lineTo(int32_t, int32_t) override { calls++; }
  void drawText(const char*, int, int) override { calls++; }
  int64_t calls = 0;
};
