// model/mesh_sampling/cylinder_edges.cpp - MeshBuilder::CylinderEdges, the two rims of a cylinder.
#include "model/mesh_sampling/cylinder_edges.h"

#include "model/part.h"

namespace MeshBuilder {

// Walks one ellipse through the cylinder's centre and shifts its points to both ends, so the rims
// come interleaved, not one after the other.
void CylinderEdges::initialize(const Part& part) { initialize(part.scale, part.p, part.o); }

void CylinderEdges::initialize(const Pt3D& scale, const Pt3D& position, const Orient& o) {
  initialize(position, o, scale.x, scale.y, scale.z);
}

void CylinderEdges::initialize(const Pt3D& centre, const Orient& o, double halfLength, double a, double b) {
  halfAxis = o.transform(Pt3D(halfLength, 0, 0));
  ellipse.setDensity(density);
  ellipse.initialize(centre, o, a, b);
  rim = 2;
}

bool CylinderEdges::tryGetNext(Pt3D& out) {
  if (rim >= 2) {
    if (!ellipse.tryGetNext(point)) return false;
    rim = 0;
  }
  // The member point outlives the call: rim 0 uses it for one end, rim 1 for the other, and rim 2
  // fetches a new one.
  out = rim == 0 ? point - halfAxis : point + halfAxis;
  rim++;
  return true;
}

}  // namespace MeshBuilder
