// model/mesh_sampling/cylinder_wall_surface.h - MeshBuilder::CylinderWallSurface, the side wall of a cylinder.
#pragma once

#include "foundation/math/orient.h"
#include "model/mesh_sampling/ellipse.h"
#include "model/mesh_sampling/segment.h"

class Part;

namespace MeshBuilder {

// The wall: for each point e of the middle ellipse, a segment from e + h to e - h.
class CylinderWallSurface final : public Iterator {
 public:
  explicit CylinderWallSurface(double density) : Iterator(density), ellipse(density), segment(density) {}
  void initialize(const Part& part);
  void initialize(const Pt3D& scale, const Pt3D& position, const Orient& o);
  void initialize(const Pt3D& centre, const Orient& o, double halfLength, double a, double b);
  bool tryGetNext(Pt3D& point) override;

 private:
  Ellipse ellipse;
  Pt3D halfAxis;
  Segment segment;
};

}  // namespace MeshBuilder
