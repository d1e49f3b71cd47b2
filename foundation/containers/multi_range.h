// foundation/containers/multi_range.h - MultiRange, a set of integers kept as sorted, disjoint ranges.
//
// Stored as begin, end, begin, end ... in one list. Ranges are ascending and
// never overlap or touch (at least one integer lies between two ranges), so
// every set has exactly one form and equality compares the lists. Range
// arithmetic is done in 64 bits, so sets may reach INT_MIN and INT_MAX.
#pragma once

#include "foundation/containers/single_range.h"
#include "foundation/containers/slist.h"
#include "foundation/text/sstring.h"

class MultiRange {
 public:
  MultiRange() = default;
  MultiRange(int from, int to) { add(from, to); }

  bool isEmpty() const { return data.size() < 2; }
  int rangeCount() const { return data.size() / 2; }
  // (0,0) for an index outside 0..rangeCount()-1.
  SingleRange getRange(int i) const;
  // First begin and last end; (0,0) when empty.
  SingleRange getOuterBounds() const;
  void clear() { data.clear(); }

  // Index of the last range beginning at or before pos (pos may lie past its end);
  // -1 when empty or pos lies before the first range.
  int findRange(int pos) const;
  bool contains(int pos) const;
  // False for an invalid r; otherwise true when one range holds all of r.
  bool contains(const SingleRange& r) const;
  bool containsAll(const MultiRange& other) const;

  // Union with from..to (ignored when to < from).
  void add(int from, int to);
  void add(const SingleRange& r) { add(r.begin, r.end); }
  void addAll(const MultiRange& other);
  // Removes from..to (ignored when to < from), splitting a range when needed.
  void remove(int from, int to);
  void subtract(const MultiRange& other);
  // Keeps only from..to; to < from empties the set.
  void intersect(int from, int to);
  void intersect(const MultiRange& other);
  // Adds offset to every range; refused (and logged) when a range would leave the int range.
  void shift(int offset);

  bool operator==(const MultiRange& other) const;
  bool operator!=(const MultiRange& other) const { return !(*this == other); }

  // "[1-3,7]"; "[]" when empty.
  SString toString() const;
  // One character per integer from 0 to the last end: "X" in the set, "." not; "." when empty.
  SString debugString() const;

 private:
  // Index of the first range whose end is at or after pos, rangeCount() when none.
  int firstRangeEndingFrom(int64_t pos) const;
  // Index of the last range whose begin is at or before pos, -1 when none.
  int lastRangeBeginningUpTo(int64_t pos) const;
  // Replaces ranges first..last (none when last < first) by the given ranges.
  void replaceRanges(int first, int last, const SingleRange* pieces, int pieceCount);

  SListTempl<int> data;
};
