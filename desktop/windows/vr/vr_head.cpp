// desktop/windows/vr/vr_head.cpp - keeping the head upright.
#include "desktop/windows/vr/vr_head.h"

#include <cmath>

void VRHead::level() {
  Vec3f forward{0, 0, -1};
  orientation.rotateVector(forward);
  const float flat = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  if (flat < 1e-6f) return;  // looking straight up or down: no heading to keep
  const float heading = std::atan2(-forward.x, -forward.z);
  orientation = Quaternion::fromAxisAngle(heading, Vec3f{0, 1, 0});
}
