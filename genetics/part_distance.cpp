// genetics/part_distance.cpp - how far apart two solid Parts' centres are when they just touch.
#include "genetics/part_distance.h"

#include "foundation/log/log.h"
#include "model/geometry_utils.h"
#include "model/mesh_sampling/part_surface.h"
#include "model/part.h"

namespace {

// The cube root of 3 (not the square root): bounds the search and the quick test around b.
constexpr double kCubeRootOf3 = 1.4422495703074083;

// Whether a's samples, moved by direction * distance, reach into b (centred at the origin).
bool overlapsAt(const SListTempl<Pt3D>& samples, const Pt3D& direction, double distance, const Part& b,
                double radius2) {
  Pt3D shift = direction * distance;
  for (const Pt3D& s : samples) {
    Pt3D q = s + shift;
    if (q * q <= radius2 && GeometryUtils::isPointInsidePart(q, b)) return true;
  }
  return false;
}

}  // namespace

double partDistanceUpperBound(const Part& a, const Part& b) {
  return kCubeRootOf3 * (b.scale.maxComponent() + a.scale.maxComponent());
}

void samplePartSurface(SListTempl<Pt3D>& out, const Part& p, double resolution) {
  out.clear();
  double largest = p.scale.maxComponent();
  if (!(largest > 0)) {
    logPrintf("PartDistance", "samplePartSurface", LOG_ERROR, "Part scale (%g, %g, %g) has no positive component",
              p.scale.x, p.scale.y, p.scale.z);
    return;
  }
  MeshBuilder::PartSurface surface(resolution / largest);
  surface.initialize(p);
  surface.collectPoints(out);
}

double estimatePartDistance(Part& a, Part& b, double precision, double resolution) {
  Pt3D direction = a.p - b.p;
  {
    GeometryWarningsOff quiet;  // Parts at one place are expected; they separate along x
    direction.normalize();
  }
  a.p = b.p = Pt3D::zero;
  SListTempl<Pt3D> samples;
  samplePartSurface(samples, a, resolution);

  double lo = b.scale.minComponent() + a.scale.minComponent();
  double hi = partDistanceUpperBound(a, b);
  double radius = kCubeRootOf3 * b.scale.maxComponent();
  if (!(precision > 0))
    logPrintf("PartDistance", "estimatePartDistance", LOG_ERROR, "Precision %g is not positive", precision);
  for (;;) {
    double mid = (lo + hi) / 2;
    // The second test ends the search once the interval cannot shrink any more.
    if (!(hi - lo > precision) || mid == lo || mid == hi) return mid;
    if (overlapsAt(samples, direction, mid, b, radius * radius))
      lo = mid;
    else
      hi = mid;
  }
}
