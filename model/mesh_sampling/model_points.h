// model/mesh_sampling/model_points.h - MeshBuilder::ModelPoints, the outside of the union of a Model's Parts (ModelSurface, ModelApices).
#pragma once

#include "model/mesh_sampling/part_apices.h"
#include "model/mesh_sampling/part_surface.h"

class Model;

namespace MeshBuilder {

// The points of PartSampler over every Part of a Model, without those covered
// by another Part (GeometryUtils::isPointCoveredByOtherParts): the outside of
// the union, with a shared surface kept once.
template <class PartSampler>
class ModelPoints final : public Iterator {
 public:
  explicit ModelPoints(double density) : Iterator(density), inner(density) {}
  void initialize(const Model& model);
  bool tryGetNext(Pt3D& point) override;

 private:
  PartSampler inner;
  const Model* model = nullptr;
  int partIndex = 0;
};

using ModelSurface = ModelPoints<PartSurface>;
using ModelApices = ModelPoints<PartApices>;
extern template class ModelPoints<PartSurface>;
extern template class ModelPoints<PartApices>;

}  // namespace MeshBuilder
