// desktop/windows/vr/vr_cockpit.cpp - following the head.
#include "desktop/windows/vr/vr_cockpit.h"

#include <algorithm>

// Moves to the head's position at once but turns gradually: a 0.1 second frame covers 2% of the
// remaining turn.
void VRCockpit::follow(const VRHead& head, float dt) {
  if (dt >= PAUSE_SECONDS) {
    setRotation(head.orientation);
  } else if (dt > 0) {
    setRotation(Quaternion::slerp(getRotation(), head.orientation, std::min(1.0f, dt * TURN_RATE)));
  }
  setPosition(head.position);
}
