// model/mesh_sampling/cylinder_edges.h - MeshBuilder::CylinderEdges, the two rims of a cylinder.
#pragma once

#include "foundation/math/orient.h"
#include "model/mesh_sampling/ellipse.h"

class Part;

namespace MeshBuilder {

// Both rims: for each point e of the middle ellipse, e - h and then e + h
// (h the half-axis vector).
class CylinderEdges final : public Iterator {
 public:
  explicit CylinderEdges(double density) : Iterator(density), ellipse(density) {}
  void initialize(const Part& part);
  void initialize(const Pt3D& scale, const Pt3D& position, const Orient& o);
  void initialize(const Pt3D& centre, const Orient& o, double halfLength, double a, double b);
  bool tryGetNext(Pt3D& point) override;

 private:
  Ellipse ellipse;
  Pt3D point, halfAxis;
  int rim = 2;  // 2: take a new ellipse point
};

}  // namespace MeshBuilder
