// desktop/windows/vr/laser_projection.h - LaserProjection, the view of a virtual camera looking down the laser's ray.
//
// World handlers work in screen pixels; in VR there is no screen under the
// laser, so one is made up: a 1000 × 1000 screen centred on the grab point,
// K world units from its centre to its side at the grab point's distance.
// Points are in the scene's coordinates, which are the simulation's (the
// world's node hangs unmoved under the rig's root). Pixels y downwards.
#pragma once

#include "canvas/projection.h"

class LaserProjection : public Projection {
 public:
  static constexpr int SCREEN = 1000;

  // From origin towards grab, the screen's half-width K at the grab point;
  // up is the world's z unless the view runs along it.
  void lookAt(const Pt3D& origin, const Pt3D& grab, double halfWidth);
  // The pixel of a point on the plane through the grab point facing the camera.
  void planePixel(const Pt3D& point, double out[2]) const;
  // Where a ray meets that plane; false when parallel to it or behind.
  bool rayOnPlane(const Pt3D& origin, const Pt3D& direction, Pt3D& out) const;

  int project(const Pt3D& point, int out[2]) override;
  double depth(const Pt3D& point) override;
  double projectedSize(const Pt3D& point, double length) override;
  Pt3D getTarget() override { return grab; }
  void screenToRay(const int viewPoint[2], Pt3D& origin, Pt3D& direction) override;
  int screenAxesAt(const Pt3D& point, Orient& out) override;
  int* getViewportSize() override;
  void setViewportSize(int, int) override {}

  double halfWidth() const { return k; }

 private:
  Pt3D eye{0, 0, 0}, grab{0, 0, -1};
  Pt3D forward{0, 0, -1}, right{1, 0, 0}, down{0, -1, 0};  // unit
  double distance = 1;  // from the eye to the grab point
  double k = 1;
  int size[2] = {SCREEN, SCREEN};
};
