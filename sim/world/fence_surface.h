// sim/world/fence_surface.h - FenceSurface, the fence that keeps parts inside the world square [0, size]².
#pragma once

#include "sim/world/surface.h"

class FenceSurface : public Surface {
 public:
  explicit FenceSurface(double size) : size(size) {}

  // True when p is outside the square; the contact is p moved back onto its edge (z unchanged).
  bool test(const Pt3D& p, const Pt3D& previous, Pt3D& contact) override;
  // A fence is never hit by rays.
  double ray(const Pt3D&, const Pt3D&, Pt3D*, double) override { return -1; }

  double size;
};
