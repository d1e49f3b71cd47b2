// desktop/windows/vr/ray_hit.h - RayHit, what a laser ray met: the nearest node, how far along and where.
#pragma once

#include "desktop/base/float_vectors.h"

class INode3D;

struct RayHit {
  INode3D* node = nullptr;  // null: a miss
  float distance = -1;      // along the ray, in its direction's units
  Vec3f point;              // in the node's own coordinates
};
