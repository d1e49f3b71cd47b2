// model/mesh_sampling/part_surface.h - MeshBuilder::PartSurface, the surface of a solid Part of any shape.
#pragma once

#include "model/mesh_sampling/cuboid_surface.h"
#include "model/mesh_sampling/cylinder_surface.h"
#include "model/mesh_sampling/ellipsoid_surface.h"

class Part;

namespace MeshBuilder {

// The surface of a solid Part by its shape; other shapes log a warning and give nothing.
class PartSurface final : public Iterator {
 public:
  explicit PartSurface(double density) : Iterator(density), cuboid(density), cylinder(density), ellipsoid(density) {}
  PartSurface(const PartSurface&) = delete;
  PartSurface& operator=(const PartSurface&) = delete;
  void initialize(const Part& part);
  bool tryGetNext(Pt3D& point) override;

 private:
  CuboidSurface cuboid;
  CylinderSurface cylinder;
  EllipsoidSurface ellipsoid;
  Iterator* current = nullptr;
};

}  // namespace MeshBuilder
