// model/mesh_sampling/segment.h - MeshBuilder::Segment, evenly spaced points from one end of a segment to the other.
#pragma once

#include "model/mesh_sampling/iterator.h"

namespace MeshBuilder {

// ceil(|end - start| * density) + 1 evenly spaced points, start and end included.
class Segment final : public Iterator {
 public:
  explicit Segment(double density) : Iterator(density) {}
  // forceOdd adds a point when the count is even, so one lies at the middle.
  void initialize(const Pt3D& start, const Pt3D& end, bool skipFirst = false, bool skipLast = false,
                  bool forceOdd = false);
  bool tryGetNext(Pt3D& point) override;
  int getPointCount() const { return count; }

 private:
  Pt3D start, end;
  int index = 0, endIndex = 0, count = 0;
};

}  // namespace MeshBuilder
