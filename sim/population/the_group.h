// sim/population/the_group.h - TheGroup, the base of gene pools and populations: named, ordered members with an index cache.
//
// Members are stored as GroupMember pointers (sim/population/group_member.h); who owns
// them is the kind's business. Every walk over the members through memberAt
// refreshes their caches; removing a member other than the last advances
// indexStamp, so stale caches never match.
#pragma once

#include "foundation/containers/adv_list.h"
#include "foundation/text/sstring.h"
#include "sim/population/g_param.h"
#include "sim/population/group_member.h"
#include <cstdint>

class TheLibrary;

class TheGroup : public AdvList {
 public:
  TheGroup(const ParamEntry* table, const char* namePrefix);
  // Empties the member list last to first, each removal with its callbacks.
  ~TheGroup() override;

  // Stores the name; when the group is in a library, fires the library's
  // changed callbacks with the group's position. False when unchanged.
  virtual bool setName(const SString& newName);
  // Min and max of member field prop over the members; false for no members.
  virtual bool getMinMax(int prop, double out[2]);

  // (value - min) / (max - min), 0 when the range is empty or unknown.
  double getNormalized(int prop, double value);
  bool getMinMaxByName(const char* id, double out[2]);

  int getMemberCount() const { return size(); }
  // The member at i (cache refreshed), null outside the list.
  GroupMember* memberAt(int i);
  // The position of member (cache used when valid), -1 when absent.
  int indexOfMember(GroupMember* member);
  // Appends (cache set); returns the position.
  int appendMember(GroupMember* member);
  // Removes position i (stamp advanced unless it was the last).
  void removeMember(int i);
  // Advances indexStamp; on wrapping every member's stamp is zeroed and indexStamp becomes 1.
  void advanceStamp();

  // Min (kind 0), average (1) or max (2) of a member field from the library's statistics; null when not covered.
  void getStat(const SString& field, int kind, ExtValue* result);

  ParamInterface& getParam() { return view; }

  int32_t index = -1;
  SString name;
  TheLibrary* library = nullptr;
  uint32_t indexStamp = 1;

 private:
  GParam view;
};
