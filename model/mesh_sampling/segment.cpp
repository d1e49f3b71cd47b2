// model/mesh_sampling/segment.cpp - MeshBuilder::Segment, evenly spaced points from one end of a segment to the other.
#include "model/mesh_sampling/segment.h"

#include <climits>
#include <cmath>

namespace MeshBuilder {

void Segment::initialize(const Pt3D& from, const Pt3D& to, bool skipFirst, bool skipLast, bool forceOdd) {
  start = from;
  end = to;
  double n = std::ceil(from.distanceTo(to) * density) + 1;
  // Non-finite or negative densities give one point; huge ones stop at what an int holds.
  if (!(n >= 1)) n = 1;
  if (n > INT_MAX - 2) n = INT_MAX - 2;
  count = (int)n;
  if (forceOdd && count % 2 == 0) count++;
  index = skipFirst ? 1 : 0;
  endIndex = skipLast ? count - 1 : count;
}

bool Segment::tryGetNext(Pt3D& point) {
  if (index >= endIndex) return false;
  double t = segmentFraction(index, count);
  point.x = interpolate(start.x, end.x, t);
  point.y = interpolate(start.y, end.y, t);
  point.z = interpolate(start.z, end.z, t);
  index++;
  return true;
}

}  // namespace MeshBuilder
