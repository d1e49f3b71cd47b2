// canvas/chart_pixel_internal.h - chartPixel, a chart coordinate made a pixel without overflowing.
#pragma once

#include <cmath>

// Truncated towards zero; values far off the chart (or not numbers, from
// infinite inputs) land at a bounded coordinate instead of overflowing the cast.
inline int chartPixel(double v) {
  constexpr double kLimit = 1 << 24;
  if (std::isnan(v)) return 0;
  if (v > kLimit) return int(kLimit);
  if (v < -kLimit) return -int(kLimit);
  return int(v);
}
