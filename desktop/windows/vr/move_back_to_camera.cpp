// desktop/windows/vr/move_back_to_camera.cpp - the head's distance from the two fields of view.
#include "desktop/windows/vr/move_back_to_camera.h"

#include <algorithm>
#include <cmath>

void moveBackToCamera(const DesktopCameraView& camera, float vrFov, VRHead& head) {
  constexpr float HALF_DEG = 3.14159265f / 360;
  // Fields of view kept off 0 and 180 degrees, where the tangents break.
  const float phi = std::clamp(camera.fov, 1.0f, 179.0f) * HALF_DEG;
  const float psi = std::clamp(vrFov, 1.0f, 179.0f) * HALF_DEG;
  const Vec3f d = camera.direction;
  head.position = camera.target - d * (camera.distance * std::tan(phi) / std::tan(psi) * 1.6f);
  head.faceLevel(d);
}
