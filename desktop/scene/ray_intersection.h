// desktop/scene/ray_intersection.h - RayIntersection, what scene nodes answer when a ray is cast at them.
#pragma once

#include "desktop/base/float_vectors.h"

class INode3D;

class RayIntersection {
 public:
  enum Result { HIT = 1, NO_HIT = 2 };

  struct Hit {
    INode3D* node = nullptr;
    float distance = 0;
    Vec3f point;
  };

  virtual ~RayIntersection() = default;
  // The direction need not be of unit length; distances are in its units.
  virtual int intersect(const Vec3f& origin, const Vec3f& direction, Hit& hit) = 0;
};
