// model/mesh_sampling/ellipse.cpp - MeshBuilder::Ellipse, points at about equal arc steps along an ellipse.
#include "model/mesh_sampling/ellipse.h"

#include "foundation/log/log.h"
#include "model/geometry_utils.h"
#include "model/mesh_sampling/mesh_sampling_internal.h"
#include "model/part.h"
#include <cmath>

namespace MeshBuilder {

void Ellipse::initialize(const Pt3D& c, const Orient& orient, double semiY, double semiZ) {
  centre = c;
  o = orient;
  a = semiY;
  b = semiZ;
  half = 2;
  if (!(a > 0 && b > 0 && density > 0 && std::isfinite(density))) {
    logPrintf("MeshBuilder::Ellipse", "initialize", LOG_ERROR,
              "Semi-axes %g, %g and density %g must be positive", a, b, density);
    return;
  }
  // Walk both halves with the nominal step to measure the quarter arc, then
  // shorten the step so that a whole number of steps fits it.
  step = 1 / density;
  Pt3D ends[2];  // last point of each half at or below its split, as (0, y, z)
  int steps = 0;
  for (int h = 0; h < 2; h++) {
    startHalf(h);
    double lastU = u, lastV = v;
    for (;;) {
      double nextU = u, nextV = v;
      GeometryUtils::stepAlongEllipse(nextU, nextV, step, semiA, semiB);
      if (nextU > splitU) break;
      u = lastU = nextU;
      v = lastV = nextV;
      steps++;
    }
    ends[h] = h == 0 ? Pt3D(0, lastV, lastU) : Pt3D(0, lastU, lastV);
  }
  double length = steps * step + ends[0].distanceTo(ends[1]);
  int k = (int)std::ceil(density * length);
  if (k < 1) k = 1;
  step = length / k;
  startHalf(0);
  gap = 0;
  quadrant = 0;
}

void Ellipse::initialize(const Part& cylinder, int base) {
  Pt3D offset = cylinder.o.transform(Pt3D(base == 0 ? -cylinder.scale.x : cylinder.scale.x, 0, 0));
  initialize(cylinder.p + offset, cylinder.o, cylinder.scale.y, cylinder.scale.z);
}

void Ellipse::startHalf(int h) {
  half = h;
  semiA = h == 0 ? b : a;
  semiB = h == 0 ? a : b;
  u = 0;
  v = semiB;
  splitU = splitCoordinate(semiA, semiB);
  splitV = splitCoordinate(semiB, semiA);
}

bool Ellipse::tryGetNext(Pt3D& point) {
  if (half >= 2) return false;
  double su = (quadrant & 2) ? u : -u;
  double sv = (quadrant & 1) ? v : -v;
  Pt3D local = half == 0 ? Pt3D(0, sv, su) : Pt3D(0, su, sv);
  point = o.transform(local) + centre;
  if (++quadrant > 3) {
    quadrant = 0;
    advance();
  }
  return true;
}

void Ellipse::advance() {
  double lastU = u, lastV = v;
  GeometryUtils::stepAlongEllipse(u, v, step, semiA, semiB);
  if (u <= splitU) return;
  gap += std::hypot(splitU - lastU, splitV - lastV);
  if (half == 0) {
    startHalf(1);
  } else if (gap > 1.5 * step) {
    // A gap this wide around the split gets the split point itself.
    u = splitU;
    v = splitV;
    gap = 0;
  } else {
    half = 2;
  }
}

}  // namespace MeshBuilder
