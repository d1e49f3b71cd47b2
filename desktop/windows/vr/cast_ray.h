// desktop/windows/vr/cast_ray.h - castRay, the nearest node of a scene tree under a laser ray.
#pragma once

#include "desktop/windows/vr/ray_hit.h"
#include <cstdint>

// A node whose world sphere leaves the origin outside and the ray misses
// is skipped with its subtree (a parent with an empty sphere, as one of
// never-culled children has, is searched); a RayIntersection node answers for itself,
// given the ray in its own coordinates; a leaf is hit where its sphere is
// (0 from inside); otherwise children whose flags meet mask are searched.
// Invisible nodes are skipped. The ray is in world coordinates; nodes are
// placed by rotations and translations only, so distances carry over.
RayHit castRay(INode3D* node, const Vec3f& origin, const Vec3f& direction, uint32_t mask);
