// desktop/scene/trackball_camera.cpp - TrackballCamera, a camera turned by a trackball drag that spins on after a flick.
#include "desktop/scene/trackball_camera.h"

#include "desktop/base/app_clock.h"
#include <cmath>

namespace {
constexpr double SAMPLE_INTERVAL = 0.1;  // seconds; also the time unit of the spin
constexpr double FLICK_WINDOW = 0.2;     // seconds from the older sample to the release
constexpr double SMALLEST_SPIN_SQUARED = 0.00001;

// o turned by the angles in its own frame.
Orient turned(const Orient& o, const Pt3D& angles) {
  Orient out;
  o.transformOrient(out, Orient(angles));
  return out;
}
}  // namespace

int32_t TrackballCamera::mouseDown(int x, int y, int32_t flags) {
  if (!(flags & FIRST_BUTTON)) return 0;
  lastX = x;
  lastY = y;
  spin = Pt3D(0, 0, 0);
  dragging = true;
  newerSample = olderSample = orient;
  newerTime = olderTime = appTime() - 1;
  return 1;
}

void TrackballCamera::mouseMove(int x, int y, int32_t) {
  if (dragging) drag(x, y);
}

void TrackballCamera::mouseUp(int, int, int32_t flags) {
  if (!(flags & FIRST_BUTTON) || !dragging) return;
  dragging = false;
  if (appTime() - olderTime < FLICK_WINDOW) {
    Orient between;
    olderSample.revTransformOrient(between, newerSample);
    spin = between.getAngles();
  }
}

void TrackballCamera::drag(int x, int y) {
  // Half sizes of 0 would divide by zero.
  if (viewWidth < 2 || viewHeight < 2) {
    lastX = x;
    lastY = y;
    return;
  }
  const double w = viewWidth, h = viewHeight;
  const double halfW = viewWidth / 2, halfH = viewHeight / 2;
  const double dx = (x - lastX) / w, dy = (y - lastY) / h;
  double nx = (x - halfW) / halfW, ny = (y - halfH) / halfH;
  const double r = std::hypot(nx, ny);
  Pt3D v;
  if (r <= 1) {
    v = Pt3D((dx * ny - dy * nx) * r, -dy * (1 - r), -dx * (1 - r));
  } else {
    nx /= r;
    ny /= r;
    v = Pt3D(dx * ny - dy * nx, 0, 0);
  }
  orient = turned(orient, v * sensitivity);
  lastX = x;
  lastY = y;
  const double now = appTime();
  if (now > newerTime + SAMPLE_INTERVAL) {
    olderSample = newerSample;
    olderTime = newerTime;
    newerSample = orient;
    newerTime = now;
  }
}

int TrackballCamera::spinStep(double dt) {
  if (spin.x * spin.x + spin.y * spin.y + spin.z * spin.z < SMALLEST_SPIN_SQUARED) return 0;
  double share = 1;
  if (dt < 0)
    share = 0;
  else if (dt <= SAMPLE_INTERVAL)
    share = dt / SAMPLE_INTERVAL;
  orient = turned(orient, spin * share);
  return 1;
}
