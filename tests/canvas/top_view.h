// tests/canvas/top_view.h - TopView, a projection that looks straight down on the world, for pickers and drags.
#pragma once

#include "canvas/projection.h"
#include <cmath>

// World x to the right, world y up, scale pixels per unit, origin at the view's centre; the
// screen axes span the whole view at every point.
class TopView : public Projection {
 public:
  int project(const Pt3D& p, int out[2]) override {
    if (!projects) return 0;
    out[0] = int(std::lround(size[0] / 2 + (p.x - origin.x) * scale));
    out[1] = int(std::lround(size[1] / 2 - (p.y - origin.y) * scale));
    return 1;
  }
  double depth(const Pt3D& p) override { return 100 - p.z; }
  double projectedSize(const Pt3D&, double length) override { return length * scale; }
  Pt3D getTarget() override { return origin; }
  void screenToRay(const int[2], Pt3D&, Pt3D&) override {}
  int screenAxesAt(const Pt3D&, Orient& out) override {
    if (!hasAxes) return 0;
    out = Orient(Pt3D(size[0] / scale, 0, 0), Pt3D(0, size[1] / scale, 0), Pt3D(0, 0, -1));
    return 1;
  }
  int* getViewportSize() override {
    shared[0] = size[0];
    shared[1] = size[1];
    return shared;
  }
  void setViewportSize(int w, int h) override {
    size[0] = w;
    size[1] = h;
  }

  int size[2] = {1000, 800};
  int shared[2] = {};
  Pt3D origin;
  double scale = 10;
  bool projects = true;
  bool hasAxes = true;
};
