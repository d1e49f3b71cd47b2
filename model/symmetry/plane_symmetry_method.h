// model/symmetry/plane_symmetry_method.h - sym::PlaneSymmetryMethod, how symmetric a stick set is for one plane.
#pragma once

#include "model/symmetry/sym_geometry.h"

namespace sym {

class PlaneSymmetryMethod {
 public:
  virtual ~PlaneSymmetryMethod() = default;
  // 0.0 (no stick has a mirror partner) to 1.0 (every stick mirrors onto a partner or itself).
  virtual double calculateSymmetry(const Sticks& sticks, const Plane& plane) = 0;
  // How far stick b is from stick a, whichever way each points.
  virtual double stickDistance(const Stick& a, const Stick& b) = 0;
  // 1 for distance 0, falling with the distance relative to factor * scale.
  virtual double similarity(double distance, double factor, double scale) = 0;
};

}  // namespace sym
