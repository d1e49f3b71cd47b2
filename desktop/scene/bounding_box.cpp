// desktop/scene/bounding_box.cpp - the strict box comparisons.
#include "desktop/scene/bounding_box.h"

namespace {

// With low at or above high no v passes, so a box whose corners are ordered the other way along an
// axis overlaps nothing.
bool strictlyBetween(float v, float low, float high) { return low < v && v < high; }

}  // namespace

bool BoundingBox::isInside(const BoundingBox& o) const {
  // A shared face is enough to fail: x0 == o.x0 gives false, so no box is inside itself.
  return x0 > o.x0 && o.x1 > x1 && y1 > o.y1 && o.y0 > y0 && z1 > o.z1 && o.z0 > z0;
}

bool BoundingBox::overlaps(const BoundingBox& o) const {
  const bool alongX = strictlyBetween(o.x0, x0, x1) || strictlyBetween(o.x1, x0, x1);
  const bool alongY = strictlyBetween(o.y1, y1, y0) || strictlyBetween(o.y0, y1, y0);
  const bool alongZ = strictlyBetween(o.z1, z1, z0) || strictlyBetween(o.z0, z1, z0);
  return alongX && alongY && alongZ;
}
