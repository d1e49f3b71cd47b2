// foundation/containers/multi_range.cpp - MultiRange, a set of integers kept as sorted, disjoint ranges.
#include "foundation/containers/multi_range.h"

#include "foundation/log/log.h"
#include <climits>

// Stores range i as elements 2i and 2i+1 of one flat list and answers queries by binary search
// over the begins or the ends. Edits use the two searches to find the run of affected ranges, work
// out what should stand in its place, and let replaceRanges swap it in. The operations between two
// sets are built on add and remove, so those two must uphold the sorted, separated form that the
// searches and operator== rely on.
SingleRange MultiRange::getRange(int i) const {
  if (i < 0 || i >= rangeCount()) return SingleRange();
  return SingleRange(data[2 * i], data[2 * i + 1]);
}

SingleRange MultiRange::getOuterBounds() const {
  if (isEmpty()) return SingleRange();
  return SingleRange(data[0], data[data.size() - 1]);
}

// found holds the best candidate so far while the search keeps looking to its right. For [1-3,7-9]
// and pos 5, range 0 begins at 1 and is noted, range 1 begins at 7 and is rejected, so the result
// is 0.
int MultiRange::lastRangeBeginningUpTo(int64_t pos) const {
  int low = 0, high = rangeCount() - 1, found = -1;
  while (low <= high) {
    int mid = low + (high - low) / 2;
    if (data[2 * mid] <= pos) {
      found = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return found;
}

// Ends ascend just as begins do because the ranges are disjoint, so they can be searched the same
// way, here looking further left after each hit.
int MultiRange::firstRangeEndingFrom(int64_t pos) const {
  int low = 0, high = rangeCount() - 1, found = rangeCount();
  while (low <= high) {
    int mid = low + (high - low) / 2;
    if (data[2 * mid + 1] >= pos) {
      found = mid;
      high = mid - 1;
    } else {
      low = mid + 1;
    }
  }
  return found;
}

int MultiRange::findRange(int pos) const { return lastRangeBeginningUpTo(pos); }

bool MultiRange::contains(int pos) const {
  int i = findRange(pos);
  return i >= 0 && data[2 * i + 1] >= pos;
}

bool MultiRange::contains(const SingleRange& r) const {
  if (!r.isValid()) return false;
  int i = findRange(r.begin);
  return i >= 0 && data[2 * i + 1] >= r.end;
}

// Testing range by range is enough: ranges never touch, so a run of integers in the set lies
// within a single range. An empty other gives true.
bool MultiRange::containsAll(const MultiRange& other) const {
  for (int i = 0; i < other.rangeCount(); i++)
    if (!contains(other.getRange(i))) return false;
  return true;
}

void MultiRange::replaceRanges(int first, int last, const SingleRange* pieces, int pieceCount) {
  if (last >= first) data.remove(2 * first, 2 * (last - first + 1));
  // Inserting backwards at one fixed index, end before begin, leaves the pieces in ascending
  // order. With no ranges to replace, first is simply the insertion point.
  for (int k = pieceCount - 1; k >= 0; k--) {
    data.insert(2 * first, pieces[k].end);
    data.insert(2 * first, pieces[k].begin);
  }
}

// For [1-3,7-9], adding 4..6 searches with 3 and 7, finds ranges 0 and 1, and replaces both by
// 1-9. When the new range touches nothing, last is first - 1 and it is inserted at first.
void MultiRange::add(int from, int to) {
  if (to < from) return;
  // Ranges that overlap from..to or touch it (end at from-1, begin at to+1) are merged.
  int first = firstRangeEndingFrom((int64_t)from - 1);
  int last = lastRangeBeginningUpTo((int64_t)to + 1);
  SingleRange merged(from, to);
  if (first <= last) {
    // Ranges between first and last lie inside their span, so extending by these two covers them
    // all.
    merged.extend(getRange(first));
    merged.extend(getRange(last));
  }
  replaceRanges(first, last, &merged, 1);
}

// At most two pieces survive: what sticks out before from and what sticks out after to. Removing
// 4..6 from [1-9] finds the same range as left and right, and leaves 1-3 and 7-9.
void MultiRange::remove(int from, int to) {
  if (to < from || isEmpty()) return;
  int first = firstRangeEndingFrom(from);
  int last = lastRangeBeginningUpTo(to);
  if (first > last) return;
  SingleRange pieces[2];
  int pieceCount = 0;
  SingleRange left = getRange(first), right = getRange(last);
  // A begin below from means from is above INT_MIN, so from - 1 cannot overflow; the next test
  // protects to + 1 likewise.
  if (left.begin < from) pieces[pieceCount++] = SingleRange(left.begin, from - 1);
  if (right.end > to) pieces[pieceCount++] = SingleRange(to + 1, right.end);
  replaceRanges(first, last, pieces, pieceCount);
}

void MultiRange::addAll(const MultiRange& other) {
  if (&other == this) return;
  for (int i = 0; i < other.rangeCount(); i++) add(other.getRange(i));
}

void MultiRange::subtract(const MultiRange& other) {
  if (&other == this) {
    clear();
    return;
  }
  for (int i = 0; i < other.rangeCount() && !isEmpty(); i++) {
    SingleRange r = other.getRange(i);
    if (r.isValid()) remove(r.begin, r.end);
  }
}

void MultiRange::intersect(int from, int to) {
  if (isEmpty()) return;
  if (to < from) {
    clear();
    return;
  }
  // At the limits of int nothing lies outside on that side, and from - 1 or to + 1 would overflow.
  if (from > INT_MIN) remove(INT_MIN, from - 1);
  if (to < INT_MAX) remove(to + 1, INT_MAX);
}

// Subtracts the complement of other, taken within this set's bounds. For [1-5,8-9] and [4-8],
// outside is 1-9 less 4-8, that is [1-3,9], which leaves [4-5,8].
void MultiRange::intersect(const MultiRange& other) {
  if (isEmpty() || &other == this) return;
  SingleRange bounds = getOuterBounds();
  MultiRange outside(bounds.begin, bounds.end);
  outside.subtract(other);
  subtract(outside);
}

void MultiRange::shift(int offset) {
  if (isEmpty()) return;
  // The first begin and last end are the extremes, so checking them in 64 bits covers every value
  // before any is changed.
  int64_t lowest = (int64_t)data[0] + offset, highest = (int64_t)data[data.size() - 1] + offset;
  if (lowest < INT_MIN || highest > INT_MAX) {
    logPrintf("MultiRange", "shift", LOG_ERROR, "Shifting %s by %d leaves the integer range",
              toString().c_str(), offset);
    return;
  }
  for (int& value : data) value += offset;
}

bool MultiRange::operator==(const MultiRange& other) const {
  if (data.size() != other.data.size()) return false;
  for (int i = 0; i < data.size(); i++)
    if (data[i] != other.data[i]) return false;
  return true;
}

SString MultiRange::toString() const {
  SString text("[");
  SString piece;
  for (int i = 0; i < rangeCount(); i++) {
    SingleRange r = getRange(i);
    if (r.begin == r.end)
      piece.sprintf(i ? ",%d" : "%d", r.begin);
    else
      piece.sprintf(i ? ",%d-%d" : "%d-%d", r.begin, r.end);
    text += piece;
  }
  text += "]";
  return text;
}

SString MultiRange::debugString() const {
  if (isEmpty()) return SString(".");
  SString text;
  // The counter is 64-bit so that the loop can end when the last end is INT_MAX. Negative members
  // are not shown: [-3,2] gives "..X".
  for (int64_t i = 0; i <= getOuterBounds().end; i++) text += contains((int)i) ? 'X' : '.';
  return text;
}
