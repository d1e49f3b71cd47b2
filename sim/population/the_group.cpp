// sim/population/the_group.cpp - TheGroup, the base of gene pools and populations: named, ordered members with an index cache.
#include "sim/population/the_group.h"

#include "sim/population/lib_stats.h"
#include "sim/population/the_library.h"

// Keeps a group's members in order and answers position queries from a cache held in each member.
// A cached index counts only while its stamp equals the group's indexStamp, so one increment makes
// all the older caches stale without a walk. The range queries borrow the library's single member
// view and leave it on the last member read.
TheGroup::TheGroup(const ParamEntry* table, const char* namePrefix) : view(table, this, namePrefix) {}

TheGroup::~TheGroup() {
  for (int i = size() - 1; i >= 0; i--) remove(i);
}

bool TheGroup::setName(const SString& newName) {
  if (newName == name) return false;
  name = newName;
  if (library) {
    int position = library->find(this);
    library->changed(position);
  }
  return true;
}

bool TheGroup::getMinMax(int prop, double out[2]) {
  if (size() == 0 || !library) return false;
  Param& members = library->getMemberView();
  for (int i = 0; i < size(); i++) {
    members.select(library->memberTarget(memberAt(i)));
    double v = members.get(prop).getDouble();
    if (i == 0) {
      out[0] = out[1] = v;
    } else {
      if (v < out[0]) out[0] = v;
      if (v > out[1]) out[1] = v;
    }
  }
  return true;
}

double TheGroup::getNormalized(int prop, double value) {
  double range[2];
  // The negated comparison also rejects NaN bounds. Values are not clamped: over a range of 10 to
  // 20, 15 gives 0.5 and 25 gives 1.5.
  if (!getMinMax(prop, range) || !(range[1] > range[0])) return 0;
  return (value - range[0]) / (range[1] - range[0]);
}

bool TheGroup::getMinMaxByName(const char* id, double out[2]) {
  if (!library) return false;
  int prop = library->getMemberView().findId(id);
  return prop >= 0 && getMinMax(prop, out);
}

GroupMember* TheGroup::memberAt(int i) {
  if (i < 0 || i >= size()) return nullptr;
  GroupMember* member = static_cast<GroupMember*>(get(i));
  member->cachedIndex = i;
  member->cachedIndexStamp = indexStamp;
  return member;
}

int TheGroup::indexOfMember(GroupMember* member) {
  // A current stamp with a negative index means known to be absent, which saves the search.
  if (member->cachedIndexStamp == indexStamp) return member->cachedIndex < 0 ? -1 : member->cachedIndex;
  int i = find(member);
  if (i >= 0) memberAt(i);
  return i;
}

int TheGroup::appendMember(GroupMember* member) {
  int i = add(member);
  if (i >= 0) memberAt(i);
  return i;
}

void TheGroup::removeMember(int i) {
  if (i < 0 || i >= size()) return;
  GroupMember* member = static_cast<GroupMember*>(get(i));
  // Removing position 1 of four shifts 2 and 3 down, so their caches must go stale; removing the
  // last shifts nothing.
  if (i != size() - 1) advanceStamp();
  remove(i);
  // Written after the removal, so member must outlive remove().
  member->cachedIndex = -1;
  member->cachedIndexStamp = indexStamp;
}

void TheGroup::advanceStamp() {
  if (++indexStamp != 0) return;
  // Stamps from before the wrap could match again as the counter climbs, so they are reset to 0,
  // which is never left as the current stamp.
  for (int i = 0; i < size(); i++) static_cast<GroupMember*>(get(i))->cachedIndexStamp = 0;
  indexStamp = 1;
}

void TheGroup::getStat(const SString& field, int kind, ExtValue* result) {
  LibStats* stats = library ? library->getStats() : nullptr;
  if (stats)
    stats->getStat(index, field.c_str(), kind, result);
  else
    result->setNull();
}
