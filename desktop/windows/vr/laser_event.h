// desktop/windows/vr/laser_event.h - LaserEvent and LaserEventHandler, what the laser sends to the nodes it points at.
#pragma once

#include "desktop/windows/vr/ray_hit.h"

struct LaserRay3 {
  Vec3f origin{0, 0, 0}, direction{0, 0, -1};
};

struct LaserEvent {
  enum Type { Enter = 1, Leave = 2, Press = 4, Release = 8, MoveOver = 16, Drag = 32 };
  static constexpr int DOUBLE_CLICK = 0x80;
  int type = 0;
  int buttons = 0;  // the laser's button bits; DOUBLE_CLICK on a quick second press
  RayHit hit;       // distance -1: the node is not under the ray (the point is then unknown)
  LaserRay3 ray;
};

class LaserEventHandler {
 public:
  virtual ~LaserEventHandler() = default;
  virtual void laserEvent(const LaserEvent& event) = 0;
};
