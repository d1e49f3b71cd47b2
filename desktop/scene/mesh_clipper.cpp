// desktop/scene/mesh_clipper.cpp - splitting triangles at a plane, and clipping meshes to planes and boxes.
#include "desktop/scene/mesh_clipper.h"

#include "desktop/scene/mesh_triangle_iterator.h"
#include <utility>

// The corners arrive with the clipping axis mapped onto x; applying the same mapping again must
// restore them, so applyAxis has to be its own inverse for the axis codes used.
void MeshClipper::emit(MeshVertex a, MeshVertex b, MeshVertex c) {
  a.applyAxis(axis);
  b.applyAxis(axis);
  c.applyAxis(axis);
  target.addTriangle(a, b, c);
}

void MeshClipper::clipTriangle(const MeshVertex& corner0, const MeshVertex& corner1, const MeshVertex& corner2,
                               float c) {
  const float x0 = corner0.position.x, x1 = corner1.position.x, x2 = corner2.position.x;
  // Keeps the side x <= c. Tested first, so a triangle lying wholly in the plane is kept.
  if (x0 <= c && x1 <= c && x2 <= c) {
    emit(corner0, corner1, corner2);
    return;
  }
  if (x0 >= c && x1 >= c && x2 >= c) return;
  const MeshVertex* p = &corner0;
  const MeshVertex* q = &corner1;
  const MeshVertex* r = &corner2;
  // An even number of swaps keeps the corner order up to rotation, and so the winding.
  bool preserved = true;
  auto order = [&preserved](const MeshVertex*& low, const MeshVertex*& high) {
    if (low->position.x > high->position.x) {
      std::swap(low, high);
      preserved = !preserved;
    }
  };
  // These three compare-and-swaps leave p, q, r in ascending x. From here on p is strictly below c
  // and r strictly above, so no cut edge has zero length in x.
  order(p, q);
  order(p, r);
  order(q, r);
  // Only p lies below the plane, which leaves one triangle: x of 0, 4, 10 cut at 2 keeps p and two
  // points at 2. Cut at 5, p and q both stay, and the remaining quad p, q, s, t is split along
  // q-t.
  if (c <= q->position.x) {
    const MeshVertex s = MeshVertex::interpolateAt(*p, *q, c), t = MeshVertex::interpolateAt(*p, *r, c);
    if (preserved) emit(*p, s, t);
    else emit(*p, t, s);
  } else {
    const MeshVertex s = MeshVertex::interpolateAt(*q, *r, c), t = MeshVertex::interpolateAt(*p, *r, c);
    if (preserved) {
      emit(*p, *q, t);
      emit(*q, s, t);
    } else {
      emit(*p, t, *q);
      emit(*q, t, s);
    }
  }
}

void clipMesh(const CMesh& source, CMesh& target, uint32_t axis, float threshold) {
  CMeshBuilder builder(target, true);
  MeshClipper clipper(axis, builder);
  MeshVertex corners[3];
  for (MeshTriangleIterator it(source); !it.atEnd(); it.next()) {
    it.corners(corners);
    // Maps the chosen axis onto x, the only coordinate clipTriangle compares; emit maps back.
    for (MeshVertex& v : corners) v.applyAxis(axis);
    clipper.clipTriangle(corners[0], corners[1], corners[2], threshold);
  }
}

void clipMeshToBox(const CMesh& source, CMesh& target, float xMin, float xMax, float zMin, float zMax) {
  CMesh first, second;
  clipMesh(source, first, 0, xMax);
  clipMesh(first, second, 4, zMax);
  // first is read by the pass above and written by the next, so its old triangles must go in
  // between.
  clearMeshArrays(first);
  // Codes 1 and 5 clip the mirrored axis, hence the negated limits: keeping -x <= -xMin is keeping
  // x >= xMin.
  clipMesh(second, first, 1, -xMin);
  clipMesh(first, target, 5, -zMin);
}
