// canvas/simple_cam_zoom_rotator.h - SimpleCamZoomRotator, a SimpleCamRotator that also zooms by wheel steps.
#pragma once

#include "canvas/simple_cam_rotator.h"

class SimpleCamZoomRotator : public SimpleCamRotator {
 public:
  using SimpleCamRotator::SimpleCamRotator;

  // A wheel step changes the distance by a factor 1.2 (out: farther) and
  // returns 0 without starting a drag; any other press is a rotator's.
  int32_t mouseDown(int x, int y, int32_t flags) override;
  // A wheel step's release leaves a drag going.
  void mouseUp(int x, int y, int32_t flags) override;
};
