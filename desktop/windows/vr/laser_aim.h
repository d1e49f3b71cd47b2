// desktop/windows/vr/laser_aim.h - LaserAim, the laser's aim angles and button bits.
#pragma once

#include <algorithm>

struct LaserAim {
  enum Button { Primary = 1, Secondary = 2 };
  float pitch = 0, yaw = 0;  // radians
  float pitchLimit = 1, yawLimit = 1;
  int buttons = 0;

  // Sets both angles, each clamped to ± its limit.
  void setAim(float newPitch, float newYaw) {
    pitch = std::clamp(newPitch, -pitchLimit, pitchLimit);
    yaw = std::clamp(newYaw, -yawLimit, yawLimit);
  }
};
