// foundation/containers/multi_map.h - MultiMap, from integer positions to MultiRanges.
//
// Records which positions of one numbered domain (genotype characters)
// produced which of another (model elements). Entries are in ascending
// `from` order; entry i maps the positions from its `from` up to the next
// entry's `from` - 1 to its set. The last entry always has an empty set and
// marks the end of the domain; empty sets inside mark unmapped gaps.
// Neighbouring entries never have equal sets, so a mapping has one form.
#pragma once

#include "foundation/containers/multi_range.h"
#include "foundation/containers/single_range.h"
#include "foundation/containers/slist.h"
#include "foundation/text/sstring.h"

struct MultiMapEntry {
  int from;
  MultiRange to;
};

class MultiMap {
 public:
  MultiMap() = default;
  MultiMap(const MultiMap& other) { copyFrom(other); }
  MultiMap& operator=(const MultiMap& other) {
    copyFrom(other);
    return *this;
  }
  ~MultiMap() { clear(); }

  int entryCount() const { return entries.size(); }
  const MultiMapEntry& getEntry(int i) const { return *entries[i]; }

  // Index of the last entry whose `from` is at or before pos; -1 when the map
  // is empty or pos lies before the first entry.
  int findIndex(int pos) const;
  // The set pos maps to (empty outside the domain).
  const MultiRange& getMapping(int pos) const;
  // Positions of entry i; (0,0) outside 0..entryCount()-1, an invalid range for the last entry.
  SingleRange getEntryRange(int i) const;
  int getBegin() const;
  int getEnd() const;

  // Adds target to the mapping of every position from..to; ignored when target
  // is empty or to < from. The domain ends below INT_MAX: a larger to is clamped.
  void add(int from, int to, const MultiRange& target);
  void addMultiRange(const MultiRange& positions, const MultiRange& target);
  // The union of the sets mapped from some position of from..to.
  MultiRange mapRange(int from, int to) const;
  MultiRange map(const MultiRange& positions) const;
  // Maps first's domain through first, then second.
  void addCombined(const MultiMap& first, const MultiMap& second);
  // Maps m's targets back to m's positions.
  void addReversed(const MultiMap& m);

  void clear();
  void copyFrom(const MultiMap& other);

  // One line per position of the domain: "%2d %c" ('_' where the next position
  // starts another entry) and the mapping's debug line; "{ empty }" for an empty map.
  SString debugString() const;
  // One line per entry: its positions, " -> " and its set.
  SString toString() const;

 private:
  // Makes an entry begin exactly at pos (splitting the one that covers it);
  // returns its index, -1 when out of memory.
  int splitAt(int pos);
  bool insertEntry(int index, int from, const MultiRange& to);
  void removeEntry(int index);

  SListTempl<MultiMapEntry*> entries;  // owned
};
