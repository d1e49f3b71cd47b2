// desktop/scene/bounding_sphere.h - BoundingSphere, the culling volume of scene nodes.
#pragma once

#include "desktop/base/float_vectors.h"

struct BoundingSphere {
  // Radius 0 is "empty": the node takes no part in its parent's sphere.
  Vec3f centre{0, 0, 0};
  float radius = 0;

  BoundingSphere() = default;
  BoundingSphere(const Vec3f& c, float r) : centre(c), radius(r) {}

  // The sphere through the box's corners.
  static BoundingSphere fromBox(const Vec3f& min, const Vec3f& max);

  // The centres are strictly closer than the radii's sum.
  bool intersects(const BoundingSphere& other) const;
  bool contains(const Vec3f& point) const;
  // The ray parameter of the nearer crossing (negative when behind the origin); kMiss when none.
  float rayHit(const Vec3f& origin, const Vec3f& direction) const;

  static constexpr float kMiss = -1e20f;
};
