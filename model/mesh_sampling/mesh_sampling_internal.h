// model/mesh_sampling/mesh_sampling_internal.h - what several samplers share: the split of a quarter ellipse, the start by Part shape.
#pragma once

#include "foundation/log/log.h"
#include "model/mesh_sampling/iterator.h"
#include "model/part.h"
#include <cmath>

namespace MeshBuilder {

// The split point of a quarter ellipse, where its slope is -1, along the semi-axis first.
inline double splitCoordinate(double first, double second) {
  return first * first / std::sqrt(first * first + second * second);
}

// Starts the sampler matching the Part's shape and answers it; null (and a warning) for other shapes.
template <class ForEllipsoid, class ForCuboid, class ForCylinder>
Iterator* startByShape(const Part& part, double density, ForEllipsoid& ellipsoid, ForCuboid& cuboid,
                       ForCylinder& cylinder, const char* object) {
  auto start = [&part, density](auto& sampler) -> Iterator* {
    sampler.setDensity(density);
    sampler.initialize(part);
    return &sampler;
  };
  switch (part.shape) {
    case Part::SHAPE_ELLIPSOID: return start(ellipsoid);
    case Part::SHAPE_CUBOID: return start(cuboid);
    case Part::SHAPE_CYLINDER: return start(cylinder);
    default:
      logPrintf(object, "initialize", LOG_WARN, "Part shape=%d not supported, skipping...", part.shape);
      return nullptr;
  }
}

}  // namespace MeshBuilder
