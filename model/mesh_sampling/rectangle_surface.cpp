// model/mesh_sampling/rectangle_surface.cpp - MeshBuilder::RectangleSurface, a grid of points over a parallelogram.
#include "model/mesh_sampling/rectangle_surface.h"

#include "model/geometry_utils.h"

namespace MeshBuilder {

// Copies this object's density into the three Segments first, because each computes its point
// count from its own density inside Segment::initialize.
void RectangleSurface::initialize(const Pt3D& a, const Pt3D& b, const Pt3D& c, const Pt3D& d, bool skipLine,
                                  bool skipEdgeEnds, bool odd) {
  skipLineEnds = skipLine;
  forceOdd = odd;
  edge1.setDensity(density);
  edge2.setDensity(density);
  line.setDensity(density);
  edge1.initialize(a, b, skipEdgeEnds, skipEdgeEnds, odd);
  edge2.initialize(c, d, skipEdgeEnds, skipEdgeEnds, odd);
  // A to A gives ceil(0) + 1 = 1 point; skipping both ends leaves index 1 and endIndex 0, so the
  // line counts as finished.
  line.initialize(a, a, true, true, false);  // empty: the first call starts a line
}

void RectangleSurface::initialize(const Part& cuboid, int faceNumber, bool skipLine, bool skipEdgeEnds, bool odd) {
  Pt3D a, b, c, d;
  GeometryUtils::cuboidFaceCorners(cuboid, faceNumber, a, b, c, d);
  initialize(a, b, c, d, skipLine, skipEdgeEnds, odd);
}

void RectangleSurface::initialize(const Pt3D& centre, const Orient& o, double halfA, double halfB, bool skipLine,
                                  bool skipEdgeEnds, bool odd) {
  Pt3D a, b, c, d;
  GeometryUtils::rectangleCorners(centre, o, halfA, halfB, a, b, c, d);
  initialize(a, b, c, d, skipLine, skipEdgeEnds, odd);
}

bool RectangleSurface::tryGetNext(Pt3D& point) {
  // A loop rather than a single test, since a line can be empty: a count of 2 with both ends
  // skipped yields nothing, and the next pair of edge points is tried.
  while (!line.tryGetNext(point)) {
    Pt3D a, c;
    if (!edge1.tryGetNext(a) || !edge2.tryGetNext(c)) return false;
    line.initialize(a, c, skipLineEnds, skipLineEnds, forceOdd);
  }
  return true;
}

}  // namespace MeshBuilder
