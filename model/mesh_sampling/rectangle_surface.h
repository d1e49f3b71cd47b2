// model/mesh_sampling/rectangle_surface.h - MeshBuilder::RectangleSurface, a grid of points over a parallelogram.
#pragma once

#include "foundation/math/orient.h"
#include "model/mesh_sampling/segment.h"

class Part;

namespace MeshBuilder {

// A grid over the parallelogram A, B, C, D: lines from edge A-B to edge C-D,
// ordered along A-B. Edges use (skipEdgeEnds, skipEdgeEnds, forceOdd), lines
// (skipLineEnds, skipLineEnds, forceOdd).
class RectangleSurface final : public Iterator {
 public:
  explicit RectangleSurface(double density) : Iterator(density), edge1(density), edge2(density), line(density) {}
  void initialize(const Pt3D& a, const Pt3D& b, const Pt3D& c, const Pt3D& d, bool skipLineEnds,
                  bool skipEdgeEnds, bool forceOdd);
  // Face 0..5 of a cuboid Part (GeometryUtils::cuboidFaceCorners).
  void initialize(const Part& cuboid, int face, bool skipLineEnds, bool skipEdgeEnds, bool forceOdd);
  // The rectangle of half-sizes halfA, halfB in the local y-z plane.
  void initialize(const Pt3D& centre, const Orient& o, double halfA, double halfB, bool skipLineEnds,
                  bool skipEdgeEnds, bool forceOdd);
  bool tryGetNext(Pt3D& point) override;

 private:
  Segment edge1, edge2, line;
  bool skipLineEnds = false, forceOdd = false;
};

}  // namespace MeshBuilder
