// canvas/simple_cam_zoom_rotator.cpp - SimpleCamZoomRotator, a SimpleCamRotator that also zooms by wheel steps.
#include "canvas/simple_cam_zoom_rotator.h"

#include "sim/camera/simple_camera.h"

namespace {
constexpr double WHEEL_ZOOM = 1.2;
}

int32_t SimpleCamZoomRotator::mouseDown(int x, int y, int32_t flags) {
  SimpleCamera& camera = getCamera();
  if (flags & WHEEL_OUT) {
    camera.setDistance(camera.getDistance() * WHEEL_ZOOM);
  } else if (flags & WHEEL_IN) {
    camera.setDistance(camera.getDistance() / WHEEL_ZOOM);
  } else {
    return SimpleCamRotator::mouseDown(x, y, flags);
  }
  refresh();
  return 0;
}

void SimpleCamZoomRotator::mouseUp(int x, int y, int32_t flags) {
  if (!(flags & (WHEEL_OUT | WHEEL_IN))) SimpleCamRotator::mouseUp(x, y, flags);
}
