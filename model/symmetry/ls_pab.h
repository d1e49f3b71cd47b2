// model/symmetry/ls_pab.h - sym::LS_PAB, plane sampling through points of the sticks, then local search.
//
// Planes are sampled through points along every stick, with normals over a
// half sphere (angles alpha and beta, each over 0..pi). A cache of plane
// offsets per angle cell, rounded to 0.01, skips planes already judged. The
// five best samples are then refined by a local search over the position
// along their stick and the two angles. A plane above 0.999 ends the search
// at once.
#pragma once

#include "model/symmetry/plane_symmetry_algorithm.h"

namespace sym {

// A plane with its symmetry and the state it was made from.
struct Candidate {
  Plane plane;
  double symmetry = -1;
  Pt3D start, direction;  // of the stick it was sampled on
  double t = 0, alpha = 0, beta = 0;
};

class LS_PAB final : public PlaneSymmetryAlgorithm {
 public:
  // Step counts must be at least 1.
  LS_PAB(std::unique_ptr<PlaneSymmetryMethod> method, int positionSteps, int alphaSteps, int betaSteps)
      : PlaneSymmetryAlgorithm(std::move(method)),
        positionSteps(positionSteps),
        alphaSteps(alphaSteps),
        betaSteps(betaSteps) {}

  // Without sticks: the plane x = 0 and symmetry 1.
  double findSymmetryPlane(const Sticks& sticks, Plane& plane) override;

  // The plane through start + direction * t with normal (cos a cos b, sin a cos b, sin b).
  static Plane planeFromState(const Pt3D& start, const Pt3D& direction, double t, double alpha, double beta);

 private:
  void localSearch(const Sticks& sticks, Candidate& candidate, double initialStep);

  int positionSteps, alphaSteps, betaSteps;
};

}  // namespace sym
