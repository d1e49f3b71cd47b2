// model/mesh_sampling/cuboid_apices.cpp - MeshBuilder::CuboidApices, the 8 corners of a cuboid.
#include "model/mesh_sampling/cuboid_apices.h"

#include "model/part.h"

namespace MeshBuilder {

// Counts through the sign combinations of the half-extents in scale, then rotates and shifts each
// corner into place.
void CuboidApices::initialize(const Part& part) { initialize(part.scale, part.p, part.o); }

void CuboidApices::initialize(const Pt3D& s, const Pt3D& p, const Orient& orient) {
  scale = s;
  position = p;
  o = orient;
  corner = 0;
}

bool CuboidApices::tryGetNext(Pt3D& point) {
  if (corner >= 8) return false;
  // Bits 4, 2 and 1 of corner pick the signs of x, y, z: corner 5 gives (+, -, +).
  Pt3D local((corner & 4) ? scale.x : -scale.x, (corner & 2) ? scale.y : -scale.y, (corner & 1) ? scale.z : -scale.z);
  point = o.transform(local) + position;
  corner++;
  return true;
}

}  // namespace MeshBuilder
