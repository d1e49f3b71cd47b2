// canvas/chart_ring.h - ChartRing, the ring of float values behind the charts, with the range of the values seen.
//
// Adding is constant time: the range only widens with each value and is
// recomputed over the whole ring every 1024 additions, so it may stay wider
// than the stored values until then.
#pragma once

#include <cstdint>

class ChartRing {
 public:
  ChartRing();
  ~ChartRing();
  ChartRing(const ChartRing&) = delete;
  ChartRing& operator=(const ChartRing&) = delete;

  // Overwrites the oldest value once full; a ring of capacity 0 ignores it.
  void add(float v);
  void recomputeRange();
  // The value added i additions before the newest (0: the newest).
  float valueAgo(int i) const;
  // Keeps the newest values that fit, oldest first. When memory runs out the
  // ring stays as it was, with an error.
  void setCapacity(int n);
  // Forgets the values; the range and the added count stay.
  void clear();

  float* data;
  int32_t capacity = 1;
  int32_t count = 0;
  int32_t last = 0;   // index of the newest value
  int32_t added = 0;  // values ever added
  float minimum = 0, maximum = 0;
  bool fixed = false;  // the range is not tracked
};
