// canvas/chart_ring.cpp - ChartRing, the ring of float values behind the charts, with the range of the values seen.
#include "canvas/chart_ring.h"

#include "foundation/log/log.h"
#include <algorithm>
#include <cstdlib>

// Keeps the newest values in a circular array, with last as the newest slot and valueAgo()
// counting back from it. add() widens the range cheaply and now and then has recomputeRange()
// measure the stored values again. A capacity of 0, set or left by a failed allocation, goes with
// null data, so the methods test it first.
ChartRing::ChartRing() : data(static_cast<float*>(calloc(1, sizeof(float)))) {
  if (!data) capacity = 0;
}

ChartRing::~ChartRing() { free(data); }

void ChartRing::add(float v) {
  if (capacity <= 0) return;
  added++;
  last = (last + 1) % capacity;
  if (!fixed) {
    if (count == 0) {
      last = 0;
      // The range starts at the first value, not at 0: 5 then 7 gives 5 to 7.
      minimum = maximum = v;
    } else if (v < minimum) {
      minimum = v;
    } else if (v > maximum) {
      maximum = v;
    }
  }
  data[last] = v;
  if (count < capacity) count++;
  // After counting the new value, so that the oldest one is measured too.
  if (!fixed && added % 1024 == 0) recomputeRange();
}

void ChartRing::recomputeRange() {
  if (count == 0) {
    minimum = maximum = 0;
    return;
  }
  minimum = maximum = valueAgo(0);
  for (int i = 1; i < count; i++) {
    const float v = valueAgo(i);
    if (v < minimum)
      minimum = v;
    else if (v > maximum)
      maximum = v;
  }
}

float ChartRing::valueAgo(int i) const {
  if (capacity <= 0) return 0;
  // The remainder of a negative number is negative in C++, hence the added capacity: capacity 4,
  // last 1, i 3 gives -2, then 2. i should be below count.
  const int index = ((last - i) % capacity + capacity) % capacity;
  return data[index];
}

void ChartRing::setCapacity(int n) {
  n = std::max(n, 0);
  float* fresh = nullptr;
  if (n > 0) {
    fresh = static_cast<float*>(malloc(sizeof(float) * size_t(n)));
    if (!fresh) {
      logPrintf("ChartRing", "setCapacity", LOG_ERROR, "no memory for %d values, keeping %d", n, capacity);
      return;
    }
  }
  const int kept = std::min(count, n);
  // Must run before data, capacity and last change, because valueAgo() reads through them.
  for (int j = 0; j < kept; j++) fresh[j] = valueAgo(kept - 1 - j);
  free(data);
  data = fresh;
  capacity = n;
  count = kept;
  last = kept > 0 ? kept - 1 : 0;
}

void ChartRing::clear() {
  count = 0;
  last = 0;
}
