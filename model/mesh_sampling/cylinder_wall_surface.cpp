// model/mesh_sampling/cylinder_wall_surface.cpp - MeshBuilder::CylinderWallSurface, the side wall of a cylinder.
#include "model/mesh_sampling/cylinder_wall_surface.h"

#include "model/part.h"

namespace MeshBuilder {

// Nests a segment parallel to the axis inside a walk round the middle ellipse, so the wall comes
// line by line.
void CylinderWallSurface::initialize(const Part& part) { initialize(part.scale, part.p, part.o); }

void CylinderWallSurface::initialize(const Pt3D& scale, const Pt3D& position, const Orient& o) {
  initialize(position, o, scale.x, scale.y, scale.z);
}

void CylinderWallSurface::initialize(const Pt3D& centre, const Orient& o, double halfLength, double a, double b) {
  halfAxis = o.transform(Pt3D(halfLength, 0, 0));
  ellipse.setDensity(density);
  segment.setDensity(density);
  ellipse.initialize(centre, o, a, b);
  // Also drops what is left of an earlier walk, which would otherwise come out before the new
  // ellipse's points.
  segment.initialize(centre, centre, true, true, false);  // empty until the first ellipse point
}

bool CylinderWallSurface::tryGetNext(Pt3D& point) {
  while (!segment.tryGetNext(point)) {
    Pt3D e;
    if (!ellipse.tryGetNext(e)) return false;
    // Spans rim to rim: a halfLength of 2 gives a segment 4 long.
    segment.initialize(e + halfAxis, e - halfAxis, false, false, false);
  }
  return true;
}

}  // namespace MeshBuilder
