// model/mesh_sampling/cuboid_surface.cpp - MeshBuilder::CuboidSurface, the surface of a cuboid Part, each point once.
#include "model/mesh_sampling/cuboid_surface.h"

#include "model/part.h"

namespace MeshBuilder {

void CuboidSurface::initialize(const Part& p) {
  part = &p;
  apices.setDensity(density);
  face.setDensity(density);
  apices.initialize(p);
  faceCounter = 0;
  current = &apices;
}

bool CuboidSurface::tryGetNext(Pt3D& point) {
  if (!current) return false;
  while (!current->tryGetNext(point)) {
    if (faceCounter > 5) return false;
    face.initialize(*part, faceCounter, true, false, false);
    faceCounter++;
    current = &face;
  }
  return true;
}

}  // namespace MeshBuilder
