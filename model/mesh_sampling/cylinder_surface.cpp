// model/mesh_sampling/cylinder_surface.cpp - MeshBuilder::CylinderSurface, the wall and both discs of a cylinder Part.
#include "model/mesh_sampling/cylinder_surface.h"

#include "model/part.h"

namespace MeshBuilder {

void CylinderSurface::initialize(const Part& p) {
  part = &p;
  wall.setDensity(density);
  disc.setDensity(density);
  wall.initialize(p);
  base = 0;
  current = &wall;
}

bool CylinderSurface::tryGetNext(Pt3D& point) {
  if (!current) return false;
  while (!current->tryGetNext(point)) {
    if (base > 1) return false;
    disc.initialize(*part, base);
    base++;
    current = &disc;
  }
  return true;
}

}  // namespace MeshBuilder
