// neuro/segment_clip.h - clipSegment, integer line segments cut to a rectangle by bisection.
#pragma once

#include <cstdint>

struct IntSegment {
  int64_t x1, y1, x2, y2;
};

// Clips on x to [minX, maxX], then on y to [minY, maxY]. An endpoint outside
// is moved toward the other one by halving (midpoints rounded up below the
// range, down above it; at most 100 halvings). False: the segment lies
// wholly outside and is dropped.
bool clipSegment(IntSegment& s, int64_t minX, int64_t maxX, int64_t minY, int64_t maxY);

// trunc(v) within +-2^40, so clipping sums never overflow; NaN gives 0.
int64_t clampedTrunc(double v);
