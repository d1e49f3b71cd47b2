// canvas/projection.cpp - the pixel size of a length measured through any projection.
#include "canvas/projection.h"

#include <algorithm>
#include <cstdlib>

double projectedSizeAlongAxes(Projection& projection, const Pt3D& point, double length) {
  int a[2], b[2], c[2];
  if (!projection.project(point + Pt3D(length, 0, 0), a) || !projection.project(point + Pt3D(0, length, 0), b) ||
      !projection.project(point + Pt3D(0, 0, length), c))
    return 1.0;
  auto manhattan = [](const int* p, const int* q) { return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]); };
  // The moved points are compared with each other, not with the unmoved one. Projections (0,0),
  // (30,40) and (10,5) lie 70, 55 and 15 apart, giving 70.
  return std::max({manhattan(a, b), manhattan(b, c), manhattan(a, c)});
}
