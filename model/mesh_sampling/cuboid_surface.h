// model/mesh_sampling/cuboid_surface.h - MeshBuilder::CuboidSurface, the surface of a cuboid Part, each point once.
#pragma once

#include "model/mesh_sampling/cuboid_apices.h"
#include "model/mesh_sampling/rectangle_surface.h"

class Part;

namespace MeshBuilder {

// The corners, then each face without the points other faces give: no point twice.
class CuboidSurface final : public Iterator {
 public:
  explicit CuboidSurface(double density) : Iterator(density), apices(density), face(density) {}
  CuboidSurface(const CuboidSurface&) = delete;
  CuboidSurface& operator=(const CuboidSurface&) = delete;
  void initialize(const Part& part);
  bool tryGetNext(Pt3D& point) override;

 private:
  CuboidApices apices;
  RectangleSurface face;
  const Part* part = nullptr;
  int faceCounter = 6;  // 6: done
  Iterator* current = nullptr;
};

}  // namespace MeshBuilder
