// desktop/base/float_vectors.h - Vec2f, Vec3f, Vec4f and Rectf, the single-precision value types of the desktop, toVec3f and distance.
#pragma once

#include "foundation/math/pt3d.h"
#include <cmath>

struct Vec2f {
  float x = 0, y = 0;
};

// How far apart two points are; a press that has gone farther than its
// control's threshold from where it began is a drag.
inline float distance(const Vec2f& a, const Vec2f& b) { return std::hypot(a.x - b.x, a.y - b.y); }

struct Vec3f {
  float x = 0, y = 0, z = 0;

  Vec3f operator+(const Vec3f& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3f operator-(const Vec3f& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3f operator-() const { return {-x, -y, -z}; }
  Vec3f operator*(float s) const { return {x * s, y * s, z * s}; }
  float dot(const Vec3f& o) const { return x * o.x + y * o.y + z * o.z; }
  Vec3f cross(const Vec3f& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
};

// The simulation's double-precision points as the desktop's floats.
inline Vec3f toVec3f(const Pt3D& p) { return {float(p.x), float(p.y), float(p.z)}; }

struct Vec4f {
  float x = 0, y = 0, z = 0, w = 0;
};

// x, y: the top-left corner; width and height may be negative (a mirrored rectangle).
struct Rectf {
  float x = 0, y = 0, width = 0, height = 0;
};
