// sim/world/flat_surface.cpp - FlatSurface: the plane's contact.
#include "sim/world/flat_surface.h"

bool FlatSurface::test(const Pt3D& p, const Pt3D&, Pt3D& contact) {
  if (!(height > p.z)) return false;
  contact = Pt3D(p.x, p.y, height);
  return true;
}
