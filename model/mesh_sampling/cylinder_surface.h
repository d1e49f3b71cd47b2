// model/mesh_sampling/cylinder_surface.h - MeshBuilder::CylinderSurface, the wall and both discs of a cylinder Part.
#pragma once

#include "model/mesh_sampling/cylinder_wall_surface.h"
#include "model/mesh_sampling/ellipse_surface.h"

class Part;

namespace MeshBuilder {

// The wall, then the disc at -sx, then the disc at +sx (rim points may repeat).
class CylinderSurface final : public Iterator {
 public:
  explicit CylinderSurface(double density) : Iterator(density), wall(density), disc(density) {}
  CylinderSurface(const CylinderSurface&) = delete;
  CylinderSurface& operator=(const CylinderSurface&) = delete;
  void initialize(const Part& part);
  bool tryGetNext(Pt3D& point) override;

 private:
  CylinderWallSurface wall;
  EllipseSurface disc;
  const Part* part = nullptr;
  int base = 2;  // 2: done
  Iterator* current = nullptr;
};

}  // namespace MeshBuilder
