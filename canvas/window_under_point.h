// canvas/window_under_point.h - WindowUnderPoint, asked by a pass-through input layer whether a window lies under a point.
//
// The canvas window container answers it, so the 3D view's input control
// lets touches through to the scene everywhere else.
#pragma once

class WindowUnderPoint {
 public:
  virtual ~WindowUnderPoint() = default;
  // x, y in the asking control's pixels, y downwards.
  virtual bool hasWindowAt(int x, int y) = 0;
};
