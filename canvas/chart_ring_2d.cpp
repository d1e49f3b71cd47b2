// canvas/chart_ring_2d.cpp - ChartRing2D, a ChartRing of (x, y) points with their bounds.
#include "canvas/chart_ring_2d.h"

namespace {

// Stores points as pairs in the ring and keeps separate bounds for x and y, since the base range
// mixes both. addPoint() widens them through widen(), which needs low <= high, and regularly calls
// recomputeBounds().
void widen(float v, float& low, float& high) {
  if (v < low)
    low = v;
  else if (v > high)
    high = v;
}

}  // namespace

void ChartRing2D::addPoint(float x, float y) {
  if (capacity < 2) return;
  if (count == 0) {
    xMinimum = xMaximum = x;
    yMinimum = yMaximum = y;
  } else {
    widen(x, xMinimum, xMaximum);
    widen(y, yMinimum, yMaximum);
  }
  add(y);
  add(x);
  // Counts values, not points; a single add() between points would make added odd and stop this
  // recomputing.
  if (added % 16 == 0) recomputeBounds();
}

void ChartRing2D::recomputeBounds() {
  if (count < 2) {
    xMinimum = yMinimum = xMaximum = yMaximum = 0;
    return;
  }
  xMinimum = xMaximum = valueAgo(0);
  yMinimum = yMaximum = valueAgo(1);
  // With an odd count, the oldest x has lost its y and is skipped.
  for (int i = 2; i + 1 < count; i += 2) {
    widen(valueAgo(i), xMinimum, xMaximum);
    widen(valueAgo(i + 1), yMinimum, yMaximum);
  }
}
