// desktop/windows/vr/ray_hits.cpp - ray against sphere and panel.
#include "desktop/windows/vr/ray_hits.h"

#include <cmath>

// Solves a ray against a sphere as a quadratic in t, and against a panel by meeting its plane and
// projecting the point on the panel's axes. Distances count in lengths of d, which need not be
// unit.
float raySphereDistance(const Vec3f& o, const Vec3f& d, const Vec3f& c, float r) {
  const Vec3f oc = o - c;
  const float a = d.dot(d);
  if (a <= 0) return -1;
  const float b = 2 * d.dot(oc);
  const float k = oc.dot(oc) - r * r;
  const float disc = b * b - 4 * a * k;
  if (disc < 0) return -1;
  const float root = std::sqrt(disc);
  const float t1 = (-b - root) / (2 * a), t2 = (-b + root) / (2 * a);
  // A negative t1 with t2 ahead means the ray starts inside the sphere, so the exit counts.
  if (t1 >= 0) return t1;
  return t2 >= 0 ? t2 : -1;
}

PanelHit intersectPanel(const Vec3f& o, const Vec3f& d, const PanelFrame& p) {
  PanelHit h;
  const float nd = p.axisZ.dot(d);
  if (std::fabs(nd) < 1e-20f || p.scale <= 0) return h;
  const float t = p.axisZ.dot(p.origin - o) / nd;
  if (t < 0) return h;
  const Vec3f local = o + d * t - p.origin;
  const float x = local.dot(p.axisX) / p.scale, y = local.dot(p.axisY) / p.scale;
  if (x < 0 || y < 0 || x > p.width || y > p.height) return h;
  h.hit = true;
  h.distance = t;
  h.px = x;
  // The panel's y runs up from its origin, GUI pixels run down from the top.
  h.py = p.height - y;
  return h;
}
