// model/mesh_sampling/ellipsoid_surface.h - MeshBuilder::EllipsoidSurface, rings of points over the surface of an ellipsoid Part.
#pragma once

#include "model/mesh_sampling/iterator.h"

class Part;

namespace MeshBuilder {

// Three caps, one around each pair of poles, walked in rings of arc step
// 1/density; each computed position gives its mirror images (a position with
// zero coordinates fewer). Scale components must be positive and so must the
// density; otherwise an error is logged and no point comes.
class EllipsoidSurface final : public Iterator {
 public:
  explicit EllipsoidSurface(double density) : Iterator(density) {}
  void initialize(const Part& part);
  bool tryGetNext(Pt3D& point) override;

 private:
  void startPhase(int k);
  void advance();

  const Part* part = nullptr;
  double step = 0;
  int phase = 3;                   // 3: done
  double semiX = 0, semiY = 0, semiZ = 0;  // of the phase
  double meridianX = 0, meridianY = 0;
  double ringX = 0, ringZ = 0;     // semi-axes of the current ring
  double limitY = 0, limitZ = 0;
  Pt3D current;
  int sign = 0;
};

}  // namespace MeshBuilder
