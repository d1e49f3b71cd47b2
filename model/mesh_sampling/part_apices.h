// model/mesh_sampling/part_apices.h - MeshBuilder::PartApices, the characteristic points of a solid Part of any shape.
#pragma once

#include "model/mesh_sampling/cuboid_apices.h"
#include "model/mesh_sampling/cylinder_edges.h"
#include "model/mesh_sampling/ellipsoid_surface.h"

class Part;

namespace MeshBuilder {

// Characteristic points by shape: the surface of an ellipsoid, the corners of
// a cuboid, both rims of a cylinder; other shapes log a warning and give nothing.
class PartApices final : public Iterator {
 public:
  explicit PartApices(double density) : Iterator(density), cuboid(density), cylinder(density), ellipsoid(density) {}
  PartApices(const PartApices&) = delete;
  PartApices& operator=(const PartApices&) = delete;
  void initialize(const Part& part);
  bool tryGetNext(Pt3D& point) override;

 private:
  CuboidApices cuboid;
  CylinderEdges cylinder;
  EllipsoidSurface ellipsoid;
  Iterator* current = nullptr;
};

}  // namespace MeshBuilder
