// model/mesh_sampling/part_surface.cpp - MeshBuilder::PartSurface, the surface of a solid Part of any shape.
#include "model/mesh_sampling/part_surface.h"

#include "model/mesh_sampling/mesh_sampling_internal.h"

namespace MeshBuilder {

void PartSurface::initialize(const Part& part) {
  current = startByShape(part, density, ellipsoid, cuboid, cylinder, "MeshBuilder::PartSurface");
}

bool PartSurface::tryGetNext(Pt3D& point) { return current && current->tryGetNext(point); }

}  // namespace MeshBuilder
