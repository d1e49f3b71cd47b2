// model/mesh_sampling/bounding_box_volume.cpp - MeshBuilder::BoundingBoxVolume, a regular grid of points filling a box.
#include "model/mesh_sampling/bounding_box_volume.h"

#include "model/geometry_utils.h"

namespace MeshBuilder {

// Walks the box as three nested segments: a point of x starts y, a point of y starts z, and the
// points of z are the output.
void BoundingBoxVolume::initialize(const Pt3D& min, const Pt3D& max) {
  Pt3D d = max - min;
  dx = Pt3D(d.x, 0, 0);
  dy = Pt3D(0, d.y, 0);
  dz = Pt3D(0, 0, d.z);
  x.setDensity(density);
  y.setDensity(density);
  z.setDensity(density);
  x.initialize(min, min + dx);
  Pt3D first;
  // Takes the first x point now, so y already stands on it and tryGetNext asks x for the second
  // only when y runs out.
  x.tryGetNext(first);
  y.initialize(first, first + dy);
  z.initialize(first, first, true, true);  // empty
}

void BoundingBoxVolume::initialize(const Model& model) {
  Pt3D min, max;
  GeometryUtils::modelBoundingBox(model, min, max);
  initialize(min, max);
}

bool BoundingBoxVolume::tryGetNext(Pt3D& point) {
  while (!z.tryGetNext(point)) {
    Pt3D q;
    while (!y.tryGetNext(q)) {
      Pt3D r;
      if (!x.tryGetNext(r)) return false;
      y.initialize(r, r + dy);
    }
    z.initialize(q, q + dz);
  }
  return true;
}

}  // namespace MeshBuilder
