// desktop/windows/vr/vr_cockpit.h - VRCockpit, the node that carries the panel and the laser along with the viewpoint.
#pragma once

#include "desktop/scene/inode3d.h"
#include "desktop/windows/vr/vr_head.h"

class VRCockpit : public INode3D {
 public:
  static constexpr float TURN_RATE = 0.2f;     // fraction of the remaining turn per second
  static constexpr float PAUSE_SECONDS = 1.0f;  // after a pause this long it turns at once

  VRCockpit() { name = "cockpit"; }
  // One frame of dt seconds: at the head's position, turned part of the way
  // towards its orientation, so a quick look aside leaves the panel where it was.
  void follow(const VRHead& head, float dt);
};
