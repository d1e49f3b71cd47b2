// viewer/scene/ssg_view_projection.h - SSGViewProjection, the Projection of a scene-graph view.
//
// Every operation first rebuilds projection * modelview from the view's
// library context and camera, so it follows the latest draw and camera move.
// Before the view's first resize (no context) nothing can be projected.
#pragma once

#include "canvas/projection.h"

class SSGView;

class SSGViewProjection : public Projection {
 public:
  explicit SSGViewProjection(SSGView& view) : view(view) {}

  int project(const Pt3D& point, int out[2]) override;
  // The clip-space z of the point; 0 without a context.
  double depth(const Pt3D& point) override;
  double projectedSize(const Pt3D& point, double length) override;
  // The camera's target; the origin without a camera.
  Pt3D getTarget() override;
  // From the camera's eye through the pixel's point on the near plane.
  void screenToRay(const int viewPoint[2], Pt3D& origin, Pt3D& direction) override;
  int screenAxesAt(const Pt3D& point, Orient& out) override;
  int* getViewportSize() override;
  // The view's size follows its resize; nothing here.
  void setViewportSize(int, int) override {}

 private:
  bool rebuild();
  // matrix * (point, 1)
  void toClip(const Pt3D& point, double clip[4]) const;

  SSGView& view;
  float matrix[16] = {};  // column-major
  int size[2] = {1, 1};
};
