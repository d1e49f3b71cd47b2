// desktop/windows/vr/laser_projection.cpp - the virtual camera's perspective.
#include "desktop/windows/vr/laser_projection.h"

#include <algorithm>
#include <cmath>

namespace {
// Maps between scene points and pixels of a square screen facing the ray. lookAt sets the eye, the
// grab point and three unit axes that the other methods read, so it comes first for each new ray.
// Pixels are offsets divided by the half-width k; screenToRay undoes that.
Pt3D cross(const Pt3D& a, const Pt3D& b) { return Pt3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x); }
}  // namespace

void LaserProjection::lookAt(const Pt3D& origin, const Pt3D& target, double halfWidth) {
  eye = origin;
  grab = target;
  Pt3D f = target - origin;
  distance = f.length();
  // Written as a negation so that a NaN length takes the fallback as well as a zero one.
  if (!(distance > 1e-9)) {
    f = Pt3D(0, 0, -1);
    distance = 1;
  }
  forward = f * (1 / distance);
  // Within about 8 degrees of z the cross product would be too short to normalise well, so y
  // stands in.
  const Pt3D up = std::fabs(forward.z) < 0.99 ? Pt3D(0, 0, 1) : Pt3D(0, 1, 0);
  right = cross(forward, up);
  right *= 1 / right.length();
  down = cross(forward, right);  // right × forward is up
  k = std::max(1e-9, halfWidth);
}

void LaserProjection::planePixel(const Pt3D& point, double out[2]) const {
  const Pt3D v = point - grab;
  out[0] = (v * right / k + 1) * SCREEN / 2;
  out[1] = (v * down / k + 1) * SCREEN / 2;
}

bool LaserProjection::rayOnPlane(const Pt3D& origin, const Pt3D& direction, Pt3D& out) const {
  const double facing = direction * forward;
  if (std::fabs(facing) < 1e-20) return false;
  const double t = ((grab - origin) * forward) / facing;
  if (t < 0) return false;
  out = origin + direction * t;
  return true;
}

int LaserProjection::project(const Pt3D& point, int out[2]) {
  const Pt3D v = point - eye;
  const double z = v * forward;
  if (!(z > 1e-9)) return 0;  // behind the camera
  const double onPlane = distance / z;
  // Carries the offset to the grab plane: at half the grab distance, k / 2 to the right gives 2 ·
  // 0.5 + 1 = 2, pixel 1000; the axis gives 500.
  out[0] = int((v * right * onPlane / k + 1) * SCREEN / 2);
  out[1] = int((v * down * onPlane / k + 1) * SCREEN / 2);
  return 1;
}

double LaserProjection::depth(const Pt3D& point) { return (point - eye) * forward; }

double LaserProjection::projectedSize(const Pt3D& point, double length) { return projectedSizeAlongAxes(*this, point, length); }

void LaserProjection::screenToRay(const int viewPoint[2], Pt3D& origin, Pt3D& direction) {
  origin = eye;
  const double across = (2.0 * viewPoint[0] / SCREEN - 1) * k, below = (2.0 * viewPoint[1] / SCREEN - 1) * k;
  // Not unit length: origin + direction lies on the grab plane, so t = 1 reaches it.
  direction = forward * distance + right * across + down * below;
}

int LaserProjection::screenAxesAt(const Pt3D& point, Orient& out) {
  const double z = depth(point);
  if (!(z > 1e-9)) return 0;
  // One screen width at the point's depth.
  const double s = 2 * k * z / distance;
  out.x = right * s;
  out.y = down * -s;
  out.z = forward;
  return 1;
}

int* LaserProjection::getViewportSize() {
  size[0] = size[1] = SCREEN;
  return size;
}
