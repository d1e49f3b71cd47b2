// model/mesh_sampling/model_points.cpp - MeshBuilder::ModelPoints, the outside of the union of a Model's Parts (ModelSurface, ModelApices).
#include "model/mesh_sampling/model_points.h"

#include "model/geometry_utils.h"
#include "model/model.h"

namespace MeshBuilder {

// Walks the Parts in index order with a single sampler, restarted for each Part, and passes on the
// points that no other Part covers.
template <class PartSampler>
void ModelPoints<PartSampler>::initialize(const Model& m) {
  model = &m;
  partIndex = 0;
  inner.setDensity(density);
  if (m.getPartCount() > 0) inner.initialize(*m.getPart(0));
}

template <class PartSampler>
bool ModelPoints<PartSampler>::tryGetNext(Pt3D& point) {
  if (!model) return false;
  while (partIndex < model->getPartCount()) {
    while (inner.tryGetNext(point))
      if (!GeometryUtils::isPointCoveredByOtherParts(point, *model, partIndex)) return true;
    // partIndex must match the Part that inner walks, because the cover test uses it to tell that
    // Part from the others.
    if (++partIndex < model->getPartCount()) inner.initialize(*model->getPart(partIndex));
  }
  return false;
}

// The member bodies live in this .cpp, so a further sampler type needs its own line here to link.
template class ModelPoints<PartSurface>;
template class ModelPoints<PartApices>;

}  // namespace MeshBuilder
