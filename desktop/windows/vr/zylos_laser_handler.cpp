// desktop/windows/vr/zylos_laser_handler.cpp - laser press, drag and release as mouse events on the world.
#include "desktop/windows/vr/zylos_laser_handler.h"

#include "desktop/scene/inode3d.h"
#include "desktop/windows/vr/vr_lens_settings.h"
#include "sim/camera/mouse_input.h"
#include <algorithm>
#include <cmath>

namespace {
// Turns laser events into mouse calls on the target, joined by the pressed state. Only a press on
// a world node sets it, and without it drags and releases do nothing. The press also fixes the
// camera and flags that later calls reuse.
Pt3D toPt3D(const Vec3f& v) { return Pt3D(v.x, v.y, v.z); }
constexpr int MOUSE_BITS = 0x82;  // the secondary button and the double click: manipulate and select
}  // namespace

void ZylosLaserHandler::laserEvent(const LaserEvent& e) {
  switch (e.type) {
    case LaserEvent::Press: {
      if (!target || !e.hit.node || !(e.hit.node->flags & WORLD_FLAG) || e.hit.distance < 0) return;
      const Pt3D origin = toPt3D(e.ray.origin);
      const Pt3D hit = toPt3D(e.ray.origin + e.ray.direction * e.hit.distance);
      const double fov = std::clamp(double(settings.fov), 1.0, 179.0) * M_PI / 180;
      // At a field of view of 90 degrees the tangent is 1, so a hit 10 away gives 15. The minimum
      // of 1 keeps a very near hit from shrinking it to nothing.
      camera.lookAt(origin, hit, std::max(1.0, (hit - origin).length()) * std::tan(fov / 2) * HALF_WIDTH_FACTOR);
      // Times 8 moves the bits up three places: 0x02 becomes 0x10 and 0x80 becomes 0x400.
      flags = (e.buttons & MOUSE_BITS) * 8 + MouseInput::FIRST_BUTTON;
      lastX = lastY = LaserProjection::SCREEN / 2;
      pressed = true;
      target->mouseDown(lastX, lastY, flags);
      return;
    }
    case LaserEvent::Drag: {
      if (!pressed || !target) return;
      Pt3D onPlane;
      // A ray that misses the plane leaves the last position standing for the release.
      if (!camera.rayOnPlane(toPt3D(e.ray.origin), toPt3D(e.ray.direction), onPlane)) return;
      double pixel[2];
      camera.planePixel(onPlane, pixel);
      // Far off the screen the pixel would overflow an int.
      lastX = int(std::clamp(pixel[0], -1e6, 1e6));
      lastY = int(std::clamp(pixel[1], -1e6, 1e6));
      target->mouseMove(lastX, lastY, flags);
      return;
    }
    case LaserEvent::Release:
      if (!pressed) return;
      pressed = false;
      if (target) target->mouseUp(lastX, lastY, flags);
      return;
    default:
      return;
  }
}
