// desktop/windows/vr/ray_intersection.h - RayIntersection, a scene node that answers laser rays itself, and RayHit.
#pragma once

#include "desktop/base/float_vectors.h"

class INode3D;

struct RayHit {
  INode3D* node = nullptr;  // null: a miss
  float distance = -1;      // along the ray
  float px = 0, py = 0;     // a panel's GUI pixel, when a panel was hit
};

class RayIntersection {
 public:
  virtual ~RayIntersection() = default;
  // origin and direction in world coordinates.
  virtual RayHit intersect(const Vec3f& origin, const Vec3f& direction) = 0;
};
