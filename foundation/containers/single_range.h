// foundation/containers/single_range.h - SingleRange, an inclusive range of integers.
//
// A range with end < begin is invalid (empty); all invalid ranges are equal.
#pragma once

#include "foundation/text/sstring.h"
#include <cstdint>

struct SingleRange {
  int32_t begin = 0;
  int32_t end = 0;

  SingleRange() = default;
  SingleRange(int32_t begin, int32_t end) : begin(begin), end(end) {}

  bool isValid() const { return begin <= end; }
  bool operator==(const SingleRange& other) const {
    if (!isValid() && !other.isValid()) return true;
    return begin == other.begin && end == other.end;
  }
  bool operator!=(const SingleRange& other) const { return !(*this == other); }
  void intersect(const SingleRange& other) {
    if (other.begin > begin) begin = other.begin;
    if (other.end < end) end = other.end;
  }
  void extend(const SingleRange& other) {
    if (other.begin < begin) begin = other.begin;
    if (other.end > end) end = other.end;
  }
  // "[5]" or "[3-7]".
  SString toString() const {
    SString text;
    if (begin == end)
      text.sprintf("[%d]", begin);
    else
      text.sprintf("[%d-%d]", begin, end);
    return text;
  }
};
