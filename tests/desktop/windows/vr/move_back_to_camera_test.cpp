// tests/desktop/windows/vr/move_back_to_camera_test.cpp - the head placed behind the desktop camera's target.
#include "desktop/windows/vr/move_back_to_camera.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The world's vertical is +z: level is the head's up there, its view horizontal.
TEST(MoveBackToCamera, StandsBackAlongTheViewAndLooksAlongItLevel) {
  struct Case { Vec3f dir; float fov, vrFov, distance; };
  // Sine and cosine of 45 degrees, which keeps the slanted directions at unit length.
  const float s = std::sqrt(0.5f);
  const Case cases[] = {{{0, s, -s}, 90, 90, 10}, {{s, 0, -s}, 60, 90, 10}, {{-0.6f, -0.8f, 0}, 90, 90, 4},
                        {{0, 0, -1}, 90, 90, 10}};
  for (const Case& c : cases) {
    DesktopCameraView cam;
    cam.target = {1, 2, 3};
    cam.direction = c.dir;
    cam.fov = c.fov;
    cam.distance = c.distance;
    VRHead head;
    // Far from each expected place, so a head that was not moved fails the position checks.
    head.position = {100, 100, 100};
    const Quaternion before = Quaternion::fromAxisAngle(0.3f, Vec3f{0, 1, 0});
    head.orientation = before;
    moveBackToCamera(cam, c.vrFov, head);
    // fov * pi / 360 is half the angle in radians. Going from 60 to 90 degrees at distance 10
    // gives 10 * 0.577 / 1 * 1.6, about 9.24 units behind the target; equal angles give 16.
    const float back = c.distance * std::tan(c.fov * 3.14159265f / 360) / std::tan(c.vrFov * 3.14159265f / 360) * 1.6f;
    EXPECT_NEAR(head.position.x, 1 - c.dir.x * back, 1e-4) << c.fov;
    EXPECT_NEAR(head.position.y, 2 - c.dir.y * back, 1e-4) << c.fov;
    EXPECT_NEAR(head.position.z, 3 - c.dir.z * back, 1e-4) << c.fov;
    const float flat = std::sqrt(c.dir.x * c.dir.x + c.dir.y * c.dir.y);
    if (flat == 0) {  // straight down: no heading to take
      EXPECT_EQ(head.orientation.w, before.w);
      EXPECT_EQ(head.orientation.y, before.y);
      continue;
    }
    // An unrotated head looks along -z with +y up; turning both vectors by the result shows where
    // it looks and whether it is level.
    Vec3f forward{0, 0, -1}, up{0, 1, 0};
    head.orientation.rotateVector(forward);
    head.orientation.rotateVector(up);
    // Dividing by the horizontal length drops the tilt: (0, s, -s) becomes the heading (0, 1, 0).
    EXPECT_NEAR(forward.x, c.dir.x / flat, 1e-4);
    EXPECT_NEAR(forward.y, c.dir.y / flat, 1e-4);
    EXPECT_NEAR(forward.z, 0, 1e-4);
    EXPECT_NEAR(up.z, 1, 1e-4);  // level
  }
}

}  // namespace
