// canvas/simple_cam_rotator.cpp - SimpleCamRotator, turns a SimpleCamera by dragging, and keeps a flicked view turning.
#include "canvas/simple_cam_rotator.h"

#include "canvas/canvas_drawing.h"
#include "canvas/scanvas_impl.h"
#include "sim/camera/simple_camera.h"
#include <cmath>

namespace {
constexpr double PIXELS_PER_RADIAN = 50;
constexpr double SMALLEST_SPIN = 0.0001;
// Rounding of repeated products drifts the axes apart; they are squared up again this often.
constexpr int32_t ROTATIONS_PER_ORTHONORMALIZE = 1000;
}  // namespace

int32_t SimpleCamRotator::mouseDown(int x, int y, int32_t flags) {
  dragging = true;
  // A press without movement then leaves no spin behind.
  stepZ = stepY = 0;
  lastX = x;
  lastY = y;
  return flags;
}

void SimpleCamRotator::mouseUp(int, int, int32_t) { dragging = false; }

void SimpleCamRotator::mouseMove(int x, int y, int32_t) {
  if (!dragging) return;
  // Each event replaces the steps, so the last one before release becomes the spin. Moving from x
  // = 100 to 75 gives 25 / 50 = 0.5 radian about z.
  stepZ = (lastX - x) / PIXELS_PER_RADIAN;
  stepY = (lastY - y) / PIXELS_PER_RADIAN;
  rotate(stepZ, stepY);
  lastX = x;
  lastY = y;
  refresh();
}

int SimpleCamRotator::spinStep() {
  if (dragging || !camera) return 0;
  // The spin counts as stopped only when both steps are tiny; one pixel of drag already gives
  // 0.02.
  if (std::fabs(stepZ) <= SMALLEST_SPIN && std::fabs(stepY) <= SMALLEST_SPIN) return 0;
  rotate(stepZ, stepY);
  refresh();
  return redraw ? 1 : 0;
}

void SimpleCamRotator::refresh() {
  if (redraw && redraw->impl) redraw->impl->refresh();
}

void SimpleCamRotator::rotate(double dz, double dy) {
  if (!camera) return;
  const Orient turn(Pt3D(0, dy, dz));
  Orient turned;
  camera->getOrient().transformOrient(turned, turn);
  // The 1001st turn is the one squared up, before the camera receives it, and the count then
  // starts again from 0.
  if (++rotationsSinceOrthonormalize > ROTATIONS_PER_ORTHONORMALIZE) {
    rotationsSinceOrthonormalize = 0;
    turned.orthonormalize();
  }
  camera->setOrient(turned);
}
