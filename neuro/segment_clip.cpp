// neuro/segment_clip.cpp - clipSegment, integer line segments cut to a rectangle by bisection.
#include "neuro/segment_clip.h"

#include <cmath>
#include <utility>

namespace {
constexpr int kMaxHalvings = 100;
constexpr double kCoordinateLimit = 1099511627776.0;  // 2^40

struct IntPoint {
  int64_t a, b;  // a: the axis being clipped, b: the other
};

// Moves p (outside: p.a beyond bound) toward q until p.a == bound.
void moveToBound(IntPoint& p, IntPoint q, int64_t bound, bool below) {
  for (int i = 0; i < kMaxHalvings && p.a != bound; i++) {
    IntPoint m = below ? IntPoint{(p.a + q.a + 1) >> 1, (p.b + q.b + 1) >> 1}
                       : IntPoint{(p.a + q.a) >> 1, (p.b + q.b) >> 1};
    bool stillOutside = below ? m.a < bound : m.a > bound;
    if (stillOutside || m.a == bound)
      p = m;
    else
      q = m;
  }
}

bool clipAxis(IntPoint& p1, IntPoint& p2, int64_t min, int64_t max) {
  if ((p1.a < min && p2.a < min) || (p1.a > max && p2.a > max)) return false;
  IntPoint* lo = &p1;
  IntPoint* hi = &p2;
  if (lo->a > hi->a) std::swap(lo, hi);
  if (lo->a < min) moveToBound(*lo, *hi, min, true);
  if (hi->a > max) moveToBound(*hi, *lo, max, false);
  return true;
}
}  // namespace

bool clipSegment(IntSegment& s, int64_t minX, int64_t maxX, int64_t minY, int64_t maxY) {
  IntPoint p1{s.x1, s.y1}, p2{s.x2, s.y2};
  if (!clipAxis(p1, p2, minX, maxX)) return false;
  IntPoint q1{p1.b, p1.a}, q2{p2.b, p2.a};
  if (!clipAxis(q1, q2, minY, maxY)) return false;
  s = {q1.b, q1.a, q2.b, q2.a};
  return true;
}

int64_t clampedTrunc(double v) {
  if (std::isnan(v)) return 0;
  if (v > kCoordinateLimit) v = kCoordinateLimit;
  if (v < -kCoordinateLimit) v = -kCoordinateLimit;
  return (int64_t)v;
}
