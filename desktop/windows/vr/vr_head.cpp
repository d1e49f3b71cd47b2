// desktop/windows/vr/vr_head.cpp - keeping the head upright in the world, whose vertical is +z.
#include "desktop/windows/vr/vr_head.h"

#include <cmath>
#include <numbers>

void VRHead::faceLevel(const Vec3f& direction) {
  if (direction.x * direction.x + direction.y * direction.y < 1e-12f) return;  // straight up or down: no heading
  const float heading = std::atan2(-direction.x, direction.y);
  // Upright looking along +y, then turned about the vertical.
  orientation = Quaternion::multiply(Quaternion::fromAxisAngle(std::numbers::pi_v<float> / 2, Vec3f{1, 0, 0}),
                                     Quaternion::fromAxisAngle(heading, Vec3f{0, 0, 1}));
}

void VRHead::level() {
  Vec3f forward{0, 0, -1};
  orientation.rotateVector(forward);
  faceLevel(forward);
}
