// desktop/base/quaternion.h - Quaternion, the rotation type of the 3D side, in single precision.
//
// Layout x, y, z, w (scalar last). A unit quaternion (axis·sin(θ/2), cos(θ/2))
// turns by θ about the axis; nothing is normalised behind the caller's back.
//
// Euler angles (fromEuler, toEuler) live in a Vec3f: x the bank (about x),
// y the heading (about y), z the attitude (about z), composed as
// Ry(heading)·Rz(attitude)·Rx(bank): bank first, heading last. Matrix4's
// setRotationXYZ uses another order on purpose.
#pragma once

#include "desktop/base/float_vectors.h"

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  // The axis must be of unit length.
  static Quaternion fromAxisAngle(float angle, const Vec3f& axis);
  static Quaternion fromAxisAngle(const Vec3f& axis, float angle) { return fromAxisAngle(angle, axis); }
  static Quaternion fromEuler(const Vec3f& angles);

  Quaternion set(const Vec3f& v, float w);
  Quaternion set(float x, float y, float z, float w);

  // 2·acos(w).
  float angle() const;
  // The rotation axis; non-finite for a turn by 0 (there is no axis).
  Vec3f axis() const;
  // Of a unit quaternion; a turn of ±π/2 attitude gives bank 0.
  Vec3f toEuler() const;

  void rotateVector(Vec3f& v) const;
  Quaternion conjugate() const { return {-x, -y, -z, w}; }
  // this = r*·this·r.
  void conjugateBy(const Quaternion& r);
  // v = this*·v·this: the inverse rotation of the pure quaternion v.
  void inverseRotate(Quaternion& v) const;

  // The rotation a followed by the rotation b (the Hamilton product b·a).
  static Quaternion multiply(const Quaternion& a, const Quaternion& b);
  // q·(v, 0).
  static Quaternion multiplyVector(const Quaternion& q, const Vec3f& v);
  // (v, 0)·q.
  static Quaternion vectorMultiply(const Vec3f& v, const Quaternion& q);

  // The normalised linear mix.
  static Quaternion nlerp(const Quaternion& a, const Quaternion& b, float t);
  // Along the shorter arc; close quaternions (dot ≥ 0.95) take nlerp.
  static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);

  Quaternion operator+(const Quaternion& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  Quaternion operator-(const Quaternion& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  Quaternion& operator+=(const Quaternion& o) { return *this = *this + o; }
  Quaternion& operator-=(const Quaternion& o) { return *this = *this - o; }
  Quaternion operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  Quaternion operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
  Quaternion& operator*=(float s) { return *this = *this * s; }
  Quaternion& operator/=(float s) { return *this = *this * (1.0f / s); }
  float dot(const Quaternion& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
};

inline Quaternion operator*(float s, const Quaternion& q) { return q * s; }
