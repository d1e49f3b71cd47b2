// desktop/windows/vr/cast_ray.cpp - walking the tree by bounding spheres.
#include "desktop/windows/vr/cast_ray.h"

#include "desktop/scene/inode3d.h"
#include "desktop/scene/ray_intersection.h"
#include "desktop/windows/vr/ray_hits.h"

RayHit castRay(INode3D* node, const Vec3f& origin, const Vec3f& direction, uint32_t mask) {
  RayHit best;
  if (!node || !node->visible) return best;
  const BoundingSphere& s = node->getWorldBounds();
  const Vec3f toOrigin = origin - s.centre;
  // Children that are never culled leave their parent's sphere empty: such a
  // parent says nothing of where its children are, so they are searched.
  const bool unbounded = !(s.radius > 0) && node->childCount() > 0;
  const bool inside = unbounded || toOrigin.dot(toOrigin) <= s.radius * s.radius;
  const float t = inside ? 0 : raySphereDistance(origin, direction, s.centre, s.radius);
  if (t < 0) return best;
  if (auto* answering = dynamic_cast<RayIntersection*>(node)) {
    const Matrix4& toLocal = node->inverseWorldMatrix();
    RayIntersection::Hit h;
    if (answering->intersect(toLocal.transformPoint(origin), toLocal.transformVector(direction), h) !=
        RayIntersection::HIT)
      return best;
    best.node = h.node ? h.node : node;
    best.distance = h.distance;
    best.point = h.point;
    return best;
  }
  // A leaf is as large as its sphere.
  if (node->childCount() == 0) {
    best.node = node;
    best.distance = t;
    best.point = node->inverseWorldMatrix().transformPoint(origin + direction * t);
    return best;
  }
  float nearest = 1e20f;
  for (int i = 0; i < node->childCount(); i++) {
    INode3D* c = node->getChild(i);
    if (!(c->flags & mask)) continue;
    const RayHit h = castRay(c, origin, direction, mask);
    if (h.node && h.distance < nearest) {
      nearest = h.distance;
      best = h;
    }
  }
  return best;
}
