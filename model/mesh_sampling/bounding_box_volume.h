// model/mesh_sampling/bounding_box_volume.h - MeshBuilder::BoundingBoxVolume, a regular grid of points filling a box.
#pragma once

#include "model/mesh_sampling/segment.h"

class Model;

namespace MeshBuilder {

// A regular grid filling a box, faces included: x slowest, z fastest.
class BoundingBoxVolume final : public Iterator {
 public:
  explicit BoundingBoxVolume(double density) : Iterator(density), x(density), y(density), z(density) {}
  void initialize(const Pt3D& min, const Pt3D& max);
  // The Model's GeometryUtils::modelBoundingBox.
  void initialize(const Model& model);
  bool tryGetNext(Pt3D& point) override;

 private:
  Segment x, y, z;
  Pt3D dx, dy, dz;
};

}  // namespace MeshBuilder
