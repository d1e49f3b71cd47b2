// sim/world/ff_surface.cpp - FFSurface: the plane's contact and ray.
#include "sim/world/ff_surface.h"

#include <cstdlib>

bool FFSurface::setMap(const SString& text, double) {
  height = strtod(text.c_str(), nullptr);
  return true;
}

bool FFSurface::test(const Pt3D& p, const Pt3D&, Pt3D& contact) {
  // Negated so that a NaN height counts as no contact. A point exactly on the plane is none
  // either, though ray answers 0 there.
  if (!(height > p.z)) return false;
  contact = Pt3D(p.x, p.y, height);
  return true;
}

double FFSurface::ray(const Pt3D& p, const Pt3D& d, Pt3D* hit, double range) {
  if (p.z <= height) {
    if (hit) *hit = p;
    return 0;
  }
  // From above, only a descending ray can arrive; this also keeps the divisor from being zero.
  if (!(d.z <= -1e-50)) return -1;
  double t = (height - p.z) / d.z;
  if (!(t <= range)) return -1;
  if (hit) *hit = p + d * t;
  return t;
}
