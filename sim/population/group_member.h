// sim/population/group_member.h - GroupMember, the member index cache every member of a group (creature, genotype) carries.
//
// A group stores its members as GroupMember pointers. Whenever it visits a
// member at position i it stores i and its indexStamp here; the cache is valid
// while the stamp equals the group's, which changes when a member other than
// the last is removed.
#pragma once

#include <cstdint>

struct GroupMember {
  int32_t cachedIndex = -1;
  uint32_t cachedIndexStamp = 1;
};
