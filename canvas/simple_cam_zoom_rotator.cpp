// canvas/simple_cam_zoom_rotator.cpp - SimpleCamZoomRotator, a SimpleCamRotator that also zooms by wheel steps.
#include "canvas/simple_cam_zoom_rotator.h"

#include "sim/camera/simple_camera.h"

namespace {
constexpr double WHEEL_ZOOM = 1.2;
}

int32_t SimpleCamZoomRotator::mouseDown(int x, int y, int32_t flags) {
  if (!(flags & (WHEEL_OUT | WHEEL_IN))) return SimpleCamRotator::mouseDown(x, y, flags);
  // Steps multiply instead of adding: two outward steps from 10 give 12 and then 14.4, and an
  // inward step divides by the same factor. Without a camera nothing moves, yet the view is still
  // refreshed.
  if (SimpleCamera* camera = rotatedCamera())
    camera->setDistance(flags & WHEEL_OUT ? camera->getDistance() * WHEEL_ZOOM : camera->getDistance() / WHEEL_ZOOM);
  refresh();
  return 0;
}

void SimpleCamZoomRotator::mouseUp(int x, int y, int32_t flags) {
  if (!(flags & (WHEEL_OUT | WHEEL_IN))) SimpleCamRotator::mouseUp(x, y, flags);
}
