// canvas/projection.h - Projection, how a view maps world points to its pixels and pixels back to rays.
//
// The 3D view and the orthographic canvas projection implement it; pickers,
// labels and script queries use it. View pixels have their origin at the
// view's top-left corner, y downwards.
#pragma once

#include "foundation/math/orient.h"
#include "foundation/math/pt3d.h"

class Projection {
 public:
  virtual ~Projection() = default;
  // 1 with out set when the point can be projected, else 0.
  virtual int project(const Pt3D& point, int out[2]) = 0;
  // Along the viewing direction.
  virtual double depth(const Pt3D& point) = 0;
  // The pixel size of length at the point; 1.0 when it cannot be measured.
  virtual double projectedSize(const Pt3D& point, double length) = 0;
  virtual Pt3D getTarget() = 0;
  virtual void screenToRay(const int viewPoint[2], Pt3D& origin, Pt3D& direction) = 0;
  // The screen's axes at the point, scaled to pixels; 1 on success.
  virtual int screenAxesAt(const Pt3D& point, Orient& out) = 0;
  // Width and height; the storage is shared and overwritten by the next call.
  virtual int* getViewportSize() = 0;
  virtual void setViewportSize(int width, int height) = 0;
};

// The largest pixel distance between the projections of the point moved by
// length along x, y and z (Manhattan); 1.0 when one of them cannot be projected.
// For perspective projections, whose scale changes across the screen.
double projectedSizeAlongAxes(Projection& projection, const Pt3D& point, double length);
