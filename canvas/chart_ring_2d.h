// canvas/chart_ring_2d.h - ChartRing2D, a ChartRing of (x, y) points with their bounds.
//
// A point is two ring values, y added first, then x: the newest point is
// (valueAgo(0), valueAgo(1)). The bounds widen with each point and are
// recomputed every 8 points.
#pragma once

#include "canvas/chart_ring.h"

class ChartRing2D : public ChartRing {
 public:
  // Nothing when the ring holds less than one point.
  void addPoint(float x, float y);
  void recomputeBounds();

  float xMinimum = 0, yMinimum = 0, xMaximum = 0, yMaximum = 0;
};
