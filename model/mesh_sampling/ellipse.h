// model/mesh_sampling/ellipse.h - MeshBuilder::Ellipse, points at about equal arc steps along an ellipse.
#pragma once

#include "foundation/math/orient.h"
#include "model/mesh_sampling/iterator.h"

class Part;

namespace MeshBuilder {

// Points along the ellipse y^2/a^2 + z^2/b^2 = 1 of the local y-z plane at
// about equal arc steps (close to 1/density, adjusted to fit the quarter
// arc). Each computed position gives its four mirror images; the four axis
// ends come twice.
class Ellipse final : public Iterator {
 public:
  explicit Ellipse(double density) : Iterator(density) {}
  // a and b must be positive and so must the density; otherwise an error is
  // logged and the ellipse yields nothing.
  void initialize(const Pt3D& centre, const Orient& o, double a, double b);
  // Base 0 (at local x = -sx) or 1 (+sx) of a cylinder Part.
  void initialize(const Part& cylinder, int base);
  bool tryGetNext(Pt3D& point) override;

 private:
  void startHalf(int h);
  void advance();

  Pt3D centre;
  Orient o;
  double a = 0, b = 0, step = 0;
  int half = 2;  // 0: stepping z from (a, 0), 1: stepping y from (0, b), 2: done
  double u = 0, v = 0;
  double splitU = 0, splitV = 0;  // the point of slope -1, in the half's (u, v)
  double gap = 0;
  double semiA = 0, semiB = 0;  // along u, along v
  int quadrant = 0;
};

}  // namespace MeshBuilder
