// model/mesh_sampling/ellipse_surface.cpp - MeshBuilder::EllipseSurface, a grid of points over a closed elliptic disc.
#include "model/mesh_sampling/ellipse_surface.h"

#include "model/part.h"

namespace MeshBuilder {

void EllipseSurface::initialize(const Pt3D& c, const Orient& orient, double a, double b) {
  centre = c;
  o = orient;
  a2 = a * a;
  b2 = b * b;
  grid.setDensity(density);
  grid.initialize(Pt3D(0, a, b), Pt3D(0, a, -b), Pt3D(0, -a, b), Pt3D(0, -a, -b), false, false, true);
}

void EllipseSurface::initialize(const Part& cylinder, int base) {
  Pt3D offset = cylinder.o.transform(Pt3D(base == 0 ? -cylinder.scale.x : cylinder.scale.x, 0, 0));
  initialize(cylinder.p + offset, cylinder.o, cylinder.scale.y, cylinder.scale.z);
}

bool EllipseSurface::tryGetNext(Pt3D& point) {
  Pt3D local;
  while (grid.tryGetNext(local)) {
    // y^2/a^2 + z^2/b^2 <= 1 without dividing, so a flat disc is no fault.
    if (local.y * local.y * b2 + local.z * local.z * a2 <= a2 * b2) {
      point = o.transform(local) + centre;
      return true;
    }
  }
  return false;
}

}  // namespace MeshBuilder
