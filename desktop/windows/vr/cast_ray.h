// desktop/windows/vr/cast_ray.h - castRay, the nearest node of a scene tree under a laser ray.
#pragma once

#include "desktop/windows/vr/ray_intersection.h"
#include <cstdint>

// A node whose world sphere leaves the origin outside and the ray misses
// is skipped with its subtree; a RayIntersection node answers for itself;
// a leaf is hit where its sphere is (0 from inside); otherwise children
// whose flags meet mask are searched. Invisible nodes are skipped.
RayHit castRay(INode3D* node, const Vec3f& origin, const Vec3f& direction, uint32_t mask);
