// model/symmetry/standard_plane_symmetry_method.h - sym::StandardPlaneSymmetryMethod, mirrored sticks matched greedily.
//
// Every stick is mirrored; each pair of a stick and a mirrored stick (a stick
// with its own image included) is worth the similarity of their positions
// times their lengths, and the best pairs are taken greedily, each stick
// once. The result is the taken worth over the total length. Distances are
// judged against the cube root of the total length, so the measure does not
// depend on the body's size. A stick set without length counts as fully
// symmetric, like one without sticks.
#pragma once

#include "model/symmetry/plane_symmetry_method.h"

namespace sym {

class StandardPlaneSymmetryMethod final : public PlaneSymmetryMethod {
 public:
  double calculateSymmetry(const Sticks& sticks, const Plane& plane) override;
  double stickDistance(const Stick& a, const Stick& b) override;
  double similarity(double distance, double factor, double scale) override;
};

}  // namespace sym
