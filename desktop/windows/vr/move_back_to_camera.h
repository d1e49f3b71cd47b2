// desktop/windows/vr/move_back_to_camera.h - moveBackToCamera, the VR head placed to see what the desktop camera shows.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/windows/vr/vr_head.h"

struct DesktopCameraView {
  Vec3f target{0, 0, 0};      // the point looked at
  Vec3f direction{0, 0, -1};  // viewing direction, unit
  float distance = 1;         // from the target
  float fov = 60;             // degrees
};

// The head goes back from the target along the view, far enough that the VR
// field of view (degrees) frames what the camera's does, and looks along it, level.
void moveBackToCamera(const DesktopCameraView& camera, float vrFov, VRHead& head);
