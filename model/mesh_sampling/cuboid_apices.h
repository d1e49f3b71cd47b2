// model/mesh_sampling/cuboid_apices.h - MeshBuilder::CuboidApices, the 8 corners of a cuboid.
#pragma once

#include "foundation/math/orient.h"
#include "model/mesh_sampling/iterator.h"

class Part;

namespace MeshBuilder {

// The 8 corners, x slowest: (-,-,-), (-,-,+), (-,+,-) ... (+,+,+).
class CuboidApices final : public Iterator {
 public:
  explicit CuboidApices(double density) : Iterator(density) {}
  void initialize(const Part& part);
  void initialize(const Pt3D& scale, const Pt3D& position, const Orient& o);
  bool tryGetNext(Pt3D& point) override;

 private:
  Pt3D scale, position;
  Orient o;
  int corner = 8;  // 8: done
};

}  // namespace MeshBuilder
