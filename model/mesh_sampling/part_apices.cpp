// model/mesh_sampling/part_apices.cpp - MeshBuilder::PartApices, the characteristic points of a solid Part of any shape.
#include "model/mesh_sampling/part_apices.h"

#include "model/mesh_sampling/mesh_sampling_internal.h"

namespace MeshBuilder {

void PartApices::initialize(const Part& part) {
  current = startByShape(part, density, ellipsoid, cuboid, cylinder, "MeshBuilder::PartApices");
}

bool PartApices::tryGetNext(Pt3D& point) { return current && current->tryGetNext(point); }

}  // namespace MeshBuilder
