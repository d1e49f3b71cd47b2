// model/mesh_sampling/ellipse_surface.h - MeshBuilder::EllipseSurface, a grid of points over a closed elliptic disc.
#pragma once

#include "foundation/math/orient.h"
#include "model/mesh_sampling/rectangle_surface.h"

class Part;

namespace MeshBuilder {

// The closed elliptic disc, from a grid whose both directions have an odd
// count (so the two axes are sampled).
class EllipseSurface final : public Iterator {
 public:
  explicit EllipseSurface(double density) : Iterator(density), grid(density) {}
  void initialize(const Pt3D& centre, const Orient& o, double a, double b);
  void initialize(const Part& cylinder, int base);
  bool tryGetNext(Pt3D& point) override;

 private:
  RectangleSurface grid;
  Pt3D centre;
  Orient o;
  double a2 = 0, b2 = 0;
};

}  // namespace MeshBuilder
