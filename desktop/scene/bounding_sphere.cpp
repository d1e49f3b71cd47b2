// desktop/scene/bounding_sphere.cpp - sphere construction, overlap and ray tests.
#include "desktop/scene/bounding_sphere.h"

#include <cmath>

namespace {

float distance(const Vec3f& a, const Vec3f& b) {
  const Vec3f d = a - b;
  return std::sqrt(d.dot(d));
}

}  // namespace

BoundingSphere BoundingSphere::fromBox(const Vec3f& min, const Vec3f& max) {
  // Half the diagonal: corners (0,0,0) and (2,2,1) are 3 apart, giving radius 1.5.
  return {(min + max) * 0.5f, distance(max, min) / 2};
}

bool BoundingSphere::intersects(const BoundingSphere& other) const {
  return distance(centre, other.centre) < radius + other.radius;
}

bool BoundingSphere::contains(const Vec3f& point) const { return distance(centre, point) <= radius; }

// Solves |o + t·v - centre| = radius for the smaller t. From (0,0,-5) along (0,0,1) to a unit
// sphere at the origin: a=1, b=-10, c=24, d=4, so t=4. From inside the sphere t is negative.
float BoundingSphere::rayHit(const Vec3f& o, const Vec3f& v) const {
  const float a = v.dot(v);
  const float b = 2 * (o - centre).dot(v);
  const float c = o.dot(o) + centre.dot(centre) - 2 * o.dot(centre) - radius * radius;
  const float d = b * b - 4 * a * c;
  // A zero direction crosses nothing (and would divide by zero).
  if (d < 0 || a == 0) return kMiss;
  return (-b - std::sqrt(d)) / (2 * a);
}
