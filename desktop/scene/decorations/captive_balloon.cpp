// desktop/scene/decorations/captive_balloon.cpp - the balloon's drift towards wind and lift, held within the tether's reach.
#include "desktop/scene/decorations/captive_balloon.h"

#include "desktop/scene/decorations/linka.h"
#include "desktop/scene/decorations/wind_decoration_internal.h"
#include "desktop/scene/decorations/world_coords_group.h"
#include <cmath>

CaptiveBalloon::CaptiveBalloon(INode3D* a, const Vec3f& offset, INode3D* b, float tether)
    : anchor(a), anchorOffset(offset), balloon(b), tetherLength(tether) {
  auto* group = new WorldCoordsGroup;
  addChild(group);
  rope = new Linka(this, {0, 0, 0}, balloon, {0, 0, 0}, 10, tetherLength);
  group->addChild(rope);
  if (balloon) group->addChild(balloon);
  const Vec3f p = anchorPoint();
  setPosition(p);
  position = p + Vec3f{0, tetherLength, 0};
  placeBalloon(p);
}

Vec3f CaptiveBalloon::anchorPoint() {
  return anchor ? anchor->worldMatrix().transformPoint(anchorOffset) : anchorOffset;
}

// Moves the balloon node to position, turned towards the tether's direction
// and leaning by half the tether's angle from the vertical.
void CaptiveBalloon::placeBalloon(const Vec3f& from) {
  if (!balloon) return;
  const Vec3f d = position - from;
  const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
  Matrix4 m;
  if (horizontal > 0) {
    m.rotate(std::atan2(d.x, d.z), Vec3f{0, 1, 0});
    m.rotate(0.5f * std::atan2(horizontal, d.y), Vec3f{1, 0, 0});
  }
  m.setTranslation(position);
  balloon->setTransform(m);
}

bool CaptiveBalloon::prepare() {
  const Vec3f p = anchorPoint();
  setPosition(p);
  Szmatex& w = wind();
  if (!windMovedOn(tick, w)) return true;
  const float dt = decorationStep(lastTime);
  const float n = w.large.sample(position.x, position.z);
  float f = (n + 0.2f) * w.strength * 0.5f;
  if (f < 0) f = 0;
  const float windX = w.large.smoothedVelocityX * f, windZ = w.large.smoothedVelocityY * f;
  // Relaxes towards the wind's drift and the lift.
  const float k = 1 - std::exp(-dt);
  velocity = velocity + Vec3f{(windX - velocity.x) * k, (lift - velocity.y) * k, (windZ - velocity.z) * k};
  position = position + velocity * dt;
  const Vec3f d = position - p;
  const float reach = std::sqrt(d.dot(d));
  if (reach > tetherLength) position = p + d * (tetherLength / reach);
  placeBalloon(p);
  invalidateBounds();
  return true;
}

void CaptiveBalloon::computeBounds() {
  if (!balloon) {
    bounds = BoundingSphere({0, 0, 0}, 1);
    return;
  }
  const BoundingSphere& b = balloon->getWorldBounds();
  const Vec3f c = inverseWorldMatrix().transformPoint(b.centre);
  const float distance = std::sqrt(c.dot(c));
  if (distance <= b.radius) {
    bounds = BoundingSphere(c, b.radius);
    return;
  }
  // The sphere from the origin to the far side of the balloon's.
  const float diameter = distance + b.radius;
  bounds = BoundingSphere(c * (0.5f * diameter / distance), 0.5f * diameter);
}
