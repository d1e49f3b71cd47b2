// sim/camera/simple_camera.cpp - SimpleCamera, a camera given by target, orientation, distance and view angle.
#include "sim/camera/simple_camera.h"

#include <cmath>

namespace {
// Target, orientation and distance are the stored state, and the eye position is derived from them
// on demand and cached. Setters that must hold the eye still read it before they change anything,
// then solve for what is left; the others drop the cache. Both fits share one remembered size, so
// setters that alter the distance also clear fitValid.
constexpr int bit(SimpleCamera::Aspect aspect) { return 1 << aspect; }
const Pt3D up(0, 0, 1);
}  // namespace

void SimpleCamera::stamp(int aspects) {
  // The counter rises once per call, however many aspects are touched: from 5, setRotation stamps
  // both ORIENTATION and POSITION with 6.
  changeCounter++;
  for (int a = 0; a < ASPECT_COUNT; a++)
    if (aspects & (1 << a)) changeStamps[a] = changeCounter;
}

Pt3D SimpleCamera::getPosition() {
  if (!positionValid) {
    positionCache = target - orient.x * distance;
    positionValid = true;
  }
  return positionCache;
}

void SimpleCamera::setTarget(const Pt3D& p) {
  target = p;
  positionValid = false;
  stamp(bit(TARGET));
}

void SimpleCamera::setTargetKeepPosition(const Pt3D& p) {
  // Read before target and orient change, because an invalid cache would otherwise be filled from
  // the new values. The cache stays right afterwards, as the new distance is measured from this
  // same eye.
  Pt3D eye = getPosition();
  target = p;
  orient.lookAtDir(p - eye, up);
  distance = (p - eye).length();
  fitValid = false;
  stamp(bit(TARGET) | bit(ORIENTATION) | bit(POSITION));
}

void SimpleCamera::setRotation(const Pt3D& angles) {
  orient = Orient(angles);
  positionValid = false;
  stamp(bit(ORIENTATION) | bit(POSITION));
}

void SimpleCamera::setOrient(const Orient& o) {
  orient = o;
  positionValid = false;
  stamp(bit(ORIENTATION) | bit(POSITION));
}

void SimpleCamera::setOrientKeepPosition(const Orient& o) {
  Pt3D eye = getPosition();
  orient = o;
  target = eye + orient.x * distance;
  stamp(bit(TARGET) | bit(ORIENTATION));
}

void SimpleCamera::setDistance(double d) {
  distance = d;
  positionValid = false;
  fitValid = false;
  stamp(bit(POSITION));
}

void SimpleCamera::lookAtKeepPosition(const Pt3D& p) {
  Pt3D eye = getPosition();
  orient.lookAtDir(p - eye, up);
  target = eye + orient.x * distance;
  stamp(bit(TARGET) | bit(ORIENTATION));
}

void SimpleCamera::viewFrom(const Pt3D& p) {
  orient.lookAtDir(target - p, up);
  positionValid = false;
  stamp(bit(ORIENTATION) | bit(POSITION));
}

void SimpleCamera::fitViewAngle(double size) {
  if (std::fabs(distance) < 0.01) return;
  if (fitValid && std::fabs(size - lastFittedSize) < 0.001) return;
  lastFittedSize = size;
  fitValid = true;
  // Size 10 at distance 10 gives atan(1), that is 45 degrees. The guard on distance above keeps
  // the division away from zero.
  viewAngle = std::atan(size / distance) * DEGREES_PER_RADIAN;
  stamp(bit(VIEW_ANGLE));
}

void SimpleCamera::fitDistance(double size) {
  if (viewAngle < 0.01) return;
  if (fitValid && std::fabs(size - lastFittedSize) < 0.001) return;
  lastFittedSize = size;
  fitValid = true;
  positionValid = false;
  distance = size / std::tan(viewAngle / DEGREES_PER_RADIAN);
  stamp(bit(POSITION));
}

void SimpleCamera::setPosition(const Pt3D& p) {
  Pt3D eye = getPosition();
  // Target and eye shift by the same offset, so orientation, distance and the last fit still hold.
  target += p - eye;
  positionCache = p;
  positionValid = true;
  stamp(bit(TARGET) | bit(POSITION));
}
