// canvas/ortho_projection.h - OrthoProjection, a camera-following projection of world points to the pixels of a flat view, without perspective.
//
// The camera's orientation rows give the depth (first row), horizontal and
// vertical axes; one world unit covers (max(width, height) / 2) * viewAngle /
// distance / 15 pixels. The cached axes are refreshed lazily, only when the
// camera's change stamps show that something moved since the last look.
#pragma once

#include "canvas/projection.h"
#include <cstdint>

class SimpleCamera;

class OrthoProjection : public Projection {
 public:
  // camera is followed, not owned; null: nothing is followed.
  explicit OrthoProjection(SimpleCamera* camera);

  // Always 1.
  int project(const Pt3D& point, int out[2]) override;
  double depth(const Pt3D& point) override;
  // With the scale of the last update.
  double projectedSize(const Pt3D& point, double length) override;
  Pt3D getTarget() override;
  void screenToRay(const int viewPoint[2], Pt3D& origin, Pt3D& direction) override;
  // 0 while a unit covers no pixel.
  int screenAxesAt(const Pt3D& point, Orient& out) override;
  int* getViewportSize() override;
  void setViewportSize(int width, int height) override;

 private:
  void update();

  SimpleCamera* camera;
  int32_t viewWidth = 100, viewHeight = 100;
  Pt3D depthAxis, horizontalAxis, verticalAxis;
  double scale = 0;
  Pt3D centre;
  int32_t cameraStamp = 0;  // 0 forces the next update
  int viewportSize[2] = {0, 0};
};
