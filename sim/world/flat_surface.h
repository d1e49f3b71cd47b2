// sim/world/flat_surface.h - FlatSurface, the simplest surface of the physics world: a horizontal plane that rays pass.
#pragma once

#include "sim/world/surface.h"

class FlatSurface : public Surface {
 public:
  explicit FlatSurface(double height = 0) : height(height) {}

  bool test(const Pt3D& p, const Pt3D& previous, Pt3D& contact) override;
  // Never hit.
  double ray(const Pt3D&, const Pt3D&, Pt3D*, double) override { return -1; }

  double height;
};
