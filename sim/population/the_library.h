// sim/population/the_library.h - TheLibrary, the base of the gene pool and population libraries: owned groups in order.
#pragma once

#include "foundation/param/group_library.h"
#include "foundation/param/param.h"
#include "sim/population/the_group.h"

class LibStats;
class Simulator;
struct GroupMember;

class TheLibrary : public GroupLibrary {
 public:
  // memberTable: the table of the members' class ("Genotype", "Creature").
  TheLibrary(Simulator* simulator, const ParamEntry* memberTable);

  // The group's index becomes the current count, then it is appended.
  void appendGroup(TheGroup* group);
  // Takes the group out (its callbacks around the removal) and renumbers the rest; the caller deletes it.
  void removeGroupEntry(int position);
  int getGroupCount() const { return size(); }
  // Null outside the list. Inline: a script's Populations[i] reads it in every step.
  TheGroup* getGroup(int i) const { return i >= 0 && i < size() ? static_cast<TheGroup*>(get(i)) : nullptr; }
  ParamInterface* getGroupParam(int index) override;

  // The view over the members' table; select a target before reading it.
  Param& getMemberView() { return memberView; }
  // The address the member's table reads for member.
  virtual void* memberTarget(GroupMember* member) = 0;
  Simulator* getSimulator() const { return simulator; }
  // The statistics of the groups (attached by the Simulator), or null.
  LibStats* getStats() const { return stats; }
  void setStats(LibStats* libraryStats) { stats = libraryStats; }

 private:
  Param memberView;
  Simulator* simulator;
  LibStats* stats = nullptr;
};
