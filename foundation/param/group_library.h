// foundation/param/group_library.h - GroupLibrary, the announcing list of a simulator's groups (gene pools, populations).
//
// Items are the groups themselves; the list's onAdd, onRemove and onChange
// fire with the group's index. Each group offers a property view of itself,
// which those who show or save the groups use.
#pragma once

#include "foundation/containers/adv_list.h"

class ParamInterface;

class GroupLibrary : public AdvList {
 public:
  // The property view of group index (owned by the group), or null outside the list.
  virtual ParamInterface* getGroupParam(int index) = 0;
};
