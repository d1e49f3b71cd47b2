// foundation/containers/multi_map.cpp - MultiMap, from integer positions to MultiRanges.
#include "foundation/containers/multi_map.h"

#include "foundation/log/log.h"
#include <climits>
#include <new>

// Keeps a sorted list of start positions, each with the set that holds until the next start.
// Lookups go through findIndex, a binary search for the last start at or before a position: with
// starts 2, 5 and 7, position 6 gives index 1. Changes go through add, which cuts entries at both
// ends of the range with splitAt, extends the sets between the cuts and merges equal neighbours.
// addMultiRange, addCombined and addReversed break their work down into add calls.
int MultiMap::findIndex(int pos) const {
  int low = 0, high = entries.size() - 1, found = -1;
  while (low <= high) {
    int mid = low + (high - low) / 2;
    if (entries[mid]->from <= pos) {
      found = mid;
      low = mid + 1;
    } else {
      high = mid - 1;
    }
  }
  return found;
}

const MultiRange& MultiMap::getMapping(int pos) const {
  // One shared empty set lets the method return a reference even when no entry covers pos.
  static const MultiRange nothing;
  int i = findIndex(pos);
  return i < 0 ? nothing : entries[i]->to;
}

SingleRange MultiMap::getEntryRange(int i) const {
  if (i < 0 || i >= entries.size()) return SingleRange();
  int from = entries[i]->from;
  // The last entry only marks the end and covers no positions, hence the invalid range.
  if (i == entries.size() - 1) return SingleRange(0, -1);
  return SingleRange(from, entries[i + 1]->from - 1);
}

int MultiMap::getBegin() const { return entries.size() ? entries[0]->from : 0; }

// The last entry starts one past the domain, so a map of positions 2..4 has its last entry at 5.
int MultiMap::getEnd() const { return entries.size() ? entries[entries.size() - 1]->from - 1 : -1; }

bool MultiMap::insertEntry(int index, int from, const MultiRange& to) {
  MultiMapEntry* entry = new (std::nothrow) MultiMapEntry{from, to};
  if (entry && entries.insert(index, entry) >= 0) return true;
  // The list did not take the entry, so it is freed here; deleting null is harmless when the
  // allocation itself failed.
  delete entry;
  logPrintf("MultiMap", "insertEntry", LOG_CRITICAL, "Out of memory for a new entry");
  return false;
}

void MultiMap::removeEntry(int index) {
  delete entries[index];
  entries.remove(index);
}

int MultiMap::splitAt(int pos) {
  int k = findIndex(pos);
  // An entry that already starts at pos is used as it is, so no two entries share a start.
  if (k >= 0 && entries[k]->from == pos) return k;
  // Before the domain positions map to nothing; past the terminating entry the
  // copied set is empty as well, and the new entry becomes the end.
  int index = k + 1;
  return insertEntry(index, pos, k < 0 ? MultiRange() : entries[k]->to) ? index : -1;
}

void MultiMap::add(int from, int to, const MultiRange& target) {
  if (target.isEmpty() || to < from) return;
  // The end marker sits at to + 1, which would overflow for INT_MAX.
  if (to == INT_MAX) {
    logPrintf("MultiMap", "add", LOG_WARN, "Positions %d..%d clamped to %d..%d", from, to, from,
              INT_MAX - 1);
    if (from == INT_MAX) return;
    to = INT_MAX - 1;
  }
  // Splitting at to + 1 second keeps first correct, because that insert lands after it. With 2..4
  // mapped to A, adding B to 4..6 gives the starts 2, 4, 5 and 7, and the loop below turns them
  // into A, A with B, B and the empty end.
  int first = splitAt(from);
  int last = first < 0 ? -1 : splitAt(to + 1);
  if (last < 0) return;  // out of memory, already logged
  for (int i = first; i < last; i++) entries[i]->to.addAll(target);
  // Only the changed entries and their neighbours can now equal a neighbour.
  int highest = last + 1 < entries.size() ? last + 1 : entries.size() - 1;
  // Going down means a removal shifts only entries already checked. If 2..4 maps to A and A is
  // then added to 5..6, the entry at 5 equals the one at 2 and goes, leaving 2..6 as one entry.
  for (int i = highest; i >= first && i >= 1; i--)
    if (entries[i]->to == entries[i - 1]->to) removeEntry(i);
}

void MultiMap::addMultiRange(const MultiRange& positions, const MultiRange& target) {
  if (target.isEmpty()) return;
  for (int i = 0; i < positions.rangeCount(); i++) {
    SingleRange r = positions.getRange(i);
    if (r.isValid()) add(r.begin, r.end, target);
  }
}

MultiRange MultiMap::mapRange(int from, int to) const {
  MultiRange result;
  if (to < from) return result;
  int i = findIndex(from);
  // A range that starts before the domain begins with the first entry; the test on from still
  // yields nothing if the range also ends before it.
  if (i < 0) i = 0;
  // The end marker is left out since its set is empty; on an empty map the bound is -1 and the
  // loop does not run.
  for (; i < entries.size() - 1 && entries[i]->from <= to; i++) result.addAll(entries[i]->to);
  return result;
}

MultiRange MultiMap::map(const MultiRange& positions) const {
  MultiRange result;
  for (int i = 0; i < positions.rangeCount(); i++) {
    SingleRange r = positions.getRange(i);
    result.addAll(mapRange(r.begin, r.end));
  }
  return result;
}

// Results are added to what this map already holds. Positions whose targets second does not map
// are skipped and stay as they were.
void MultiMap::addCombined(const MultiMap& first, const MultiMap& second) {
  for (int i = 0; i < first.entryCount() - 1; i++) {
    MultiRange target = second.map(first.entries[i]->to);
    if (target.isEmpty()) continue;
    SingleRange r = first.getEntryRange(i);
    add(r.begin, r.end, target);
  }
}

void MultiMap::addReversed(const MultiMap& m) {
  for (int i = 0; i < m.entryCount() - 1; i++) {
    SingleRange positions = m.getEntryRange(i);
    // Each entry's whole position range becomes the target: if m maps 2..4 to 10..11, then 10..11
    // gains 2..4 here.
    MultiRange target(positions.begin, positions.end);
    const MultiRange& mapped = m.entries[i]->to;
    for (int j = 0; j < mapped.rangeCount(); j++) {
      SingleRange r = mapped.getRange(j);
      add(r.begin, r.end, target);
    }
  }
}

void MultiMap::clear() {
  for (MultiMapEntry* entry : entries) delete entry;
  entries.clear();
}

void MultiMap::copyFrom(const MultiMap& other) {
  // Without this test clear would delete the entries about to be copied.
  if (&other == this) return;
  clear();
  for (const MultiMapEntry* entry : other.entries) insertEntry(entries.size(), entry->from, entry->to);
}

SString MultiMap::debugString() const {
  if (entries.size() == 0) return SString("{ empty }\n");
  SString text("{\n");
  SString line;
  int end = getEnd();
  for (int pos = getBegin(); pos <= end; pos++) {
    // Comparing the entry indices of pos and pos + 1 finds the boundary; at the last position pos
    // + 1 falls on the end marker, so that line is marked too.
    bool entryEnds = findIndex(pos + 1) != findIndex(pos);
    line.sprintf("%2d %c%s\n", pos, entryEnds ? '_' : ' ', getMapping(pos).debugString().c_str());
    text += line;
  }
  text += "}\n";
  return text;
}

SString MultiMap::toString() const {
  SString text("{ ");
  SString line;
  // Leaves out the end marker, but entries with an empty set inside the domain are printed.
  for (int i = 0; i < entries.size() - 1; i++) {
    SingleRange r = getEntryRange(i);
    if (r.begin == r.end)
      line.sprintf("%s[%d] -> %s\n", i ? "  " : "", r.begin, entries[i]->to.toString().c_str());
    else
      line.sprintf("%s[%d-%d] -> %s\n", i ? "  " : "", r.begin, r.end,
                   entries[i]->to.toString().c_str());
    text += line;
  }
  text += "}\n";
  return text;
}
