// model/symmetry/sym_geometry.h - sym::Stick and sym::Plane, what the symmetry measure mirrors and mirrors in.
#pragma once

#include "foundation/math/pt3d.h"
#include <vector>

namespace sym {

struct Stick {
  Pt3D start, end;
  double length() const { return start.distanceTo(end); }
};

using Sticks = std::vector<Stick>;

// The plane through point with the unit normal; as coefficients A, B, C = normal, D = -(point . normal).
struct Plane {
  Pt3D point;
  Pt3D normal{1, 0, 0};
  double d() const { return -(point * normal); }
  Pt3D mirror(const Pt3D& x) const { return x - normal * (2 * ((x - point) * normal)); }
};

}  // namespace sym
