// desktop/base/quaternion.cpp - Quaternion formulas.
#include "desktop/base/quaternion.h"

#include "foundation/platform/fp_trap_guard.h"
#include <cmath>

namespace {

Vec3f vectorPart(const Quaternion& q) { return {q.x, q.y, q.z}; }

Quaternion make(const Vec3f& v, float w) { return {v.x, v.y, v.z, w}; }

// The Hamilton product p·q.
Quaternion hamilton(const Quaternion& p, const Quaternion& q) {
  Vec3f pv = vectorPart(p), qv = vectorPart(q);
  return make(qv * p.w + pv * q.w + pv.cross(qv), p.w * q.w - pv.dot(qv));
}

}  // namespace

Quaternion Quaternion::fromAxisAngle(float angle, const Vec3f& axis) {
  float half = angle / 2;
  return make(axis * std::sin(half), std::cos(half));
}

Quaternion Quaternion::fromEuler(const Vec3f& angles) {
  float cX = std::cos(angles.x / 2), sX = std::sin(angles.x / 2);
  float cY = std::cos(angles.y / 2), sY = std::sin(angles.y / 2);
  float cZ = std::cos(angles.z / 2), sZ = std::sin(angles.z / 2);
  return {sX * cY * cZ + cX * sY * sZ, cX * sY * cZ + sX * cY * sZ, cX * cY * sZ - sX * sY * cZ,
          cX * cY * cZ - sX * sY * sZ};
}

Quaternion Quaternion::set(const Vec3f& v, float newW) {
  *this = make(v, newW);
  return *this;
}

Quaternion Quaternion::set(float newX, float newY, float newZ, float newW) {
  *this = {newX, newY, newZ, newW};
  return *this;
}

float Quaternion::angle() const { return 2 * std::acos(w); }

Vec3f Quaternion::axis() const {
  float length = std::sqrt(x * x + y * y + z * z + w * w);
  float divisor = std::sin(std::acos(w));
  if (double(length) > 1.00001) divisor *= length;
  auto divide = [&] { return Vec3f{x / divisor, y / divisor, z / divisor}; };
  if (divisor != 0) return divide();
  // A turn too small for w to differ from 1 has no usable axis: the answer is
  // infinite or NaN, never a divide-by-zero trap.
  FPTrapGuard guard;
  return divide();
}

Vec3f Quaternion::toEuler() const {
  float test = x * y + z * w;
  const float halfPi = float(M_PI / 2);
  if (double(test) > 0.499) return {0, 2 * std::atan2(x, w), halfPi};
  if (double(test) < -0.499) return {0, -2 * std::atan2(x, w), -halfPi};
  float heading = std::atan2(2 * y * w - 2 * x * z, 1 - 2 * y * y - 2 * z * z);
  float attitude = std::asin(2 * test);
  float bank = std::atan2(2 * x * w - 2 * y * z, 1 - 2 * x * x - 2 * z * z);
  return {bank, heading, attitude};
}

void Quaternion::rotateVector(Vec3f& v) const {
  Vec3f u = vectorPart(*this);
  float d = u.dot(v);
  v = u * (2 * d) + v * (w * w - u.dot(u)) + u.cross(v) * (2 * w);
}

void Quaternion::conjugateBy(const Quaternion& r) { *this = hamilton(hamilton(r.conjugate(), *this), r); }

void Quaternion::inverseRotate(Quaternion& v) const { v = hamilton(hamilton(conjugate(), v), *this); }

Quaternion Quaternion::multiply(const Quaternion& a, const Quaternion& b) { return hamilton(b, a); }

Quaternion Quaternion::multiplyVector(const Quaternion& q, const Vec3f& v) {
  Vec3f u = vectorPart(q);
  return make(v * q.w + u.cross(v), -u.dot(v));
}

Quaternion Quaternion::vectorMultiply(const Vec3f& v, const Quaternion& q) {
  Vec3f u = vectorPart(q);
  return make(v * q.w + v.cross(u), -v.dot(u));
}

Quaternion Quaternion::nlerp(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion c = a + (b - a) * t;
  return c / std::sqrt(c.dot(c));
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b, float t) {
  float d = a.dot(b);
  Quaternion target = b;
  if (d < 0) {
    target = b * -1.0f;
    d = -d;
  }
  if (d >= 0.95f) return nlerp(a, target, t);
  float theta = std::acos(d);
  return (a * std::sin((1 - t) * theta) + target * std::sin(t * theta)) / std::sin(theta);
}
