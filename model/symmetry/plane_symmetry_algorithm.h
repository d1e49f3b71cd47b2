// model/symmetry/plane_symmetry_algorithm.h - sym::PlaneSymmetryAlgorithm, the search for the plane of best symmetry.
#pragma once

#include "model/symmetry/plane_symmetry_method.h"
#include <memory>

namespace sym {

class PlaneSymmetryAlgorithm {
 public:
  // Takes method, which judges every plane the search tries.
  explicit PlaneSymmetryAlgorithm(std::unique_ptr<PlaneSymmetryMethod> method) : method(std::move(method)) {}
  virtual ~PlaneSymmetryAlgorithm() = default;

  // The best plane found and its symmetry.
  virtual double findSymmetryPlane(const Sticks& sticks, Plane& plane) = 0;

 protected:
  std::unique_ptr<PlaneSymmetryMethod> method;
};

}  // namespace sym
