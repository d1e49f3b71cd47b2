// sim/events/group_change_tracker.h - GroupChangeTracker, turns the member changes of one group into ListChange events.
#pragma once

#include "foundation/param/param.h"
#include "sim/events/event_source.h"

class CallbackNode;
class TheGroup;

class GroupChangeTracker {
 public:
  // keyIndex: the key field ("uid") in the group's member table, or -1 (ids stay empty).
  GroupChangeTracker(TheGroup* group, int keyIndex);
  ~GroupChangeTracker();
  GroupChangeTracker(const GroupChangeTracker&) = delete;
  GroupChangeTracker& operator=(const GroupChangeTracker&) = delete;

  // type: ListChangePayload::Type; position: the member's (still valid for a removal).
  void memberChanged(int type, int position);
  EventSource& getSource() { return source; }
  TheGroup* getGroup() const { return group; }

 private:
  TheGroup* group;  // not owned
  EventSource source;
  int keyIndex;
  Param memberParam;
  CallbackNode* added;
  CallbackNode* removing;
  CallbackNode* changed;
};
