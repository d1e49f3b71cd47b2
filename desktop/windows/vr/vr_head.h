// desktop/windows/vr/vr_head.h - VRHead, the pose of the viewpoint that carries the cockpit.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/base/quaternion.h"

struct VRHead {
  Vec3f position{0, 0, 0};
  Quaternion orientation;  // unit; looks along its -z
  bool lockLevel = false;  // true: stays upright (no pitch, no roll)

  // Upright (its up on the world's +z) looking along the direction's
  // horizontal part; nothing changes for a direction straight up or down.
  void faceLevel(const Vec3f& direction);
  // Drops pitch and roll, keeping the heading.
  void level();
};
