// sim/events/group_change_tracker.cpp - GroupChangeTracker, turns the member changes of one group into ListChange events.
#include "sim/events/group_change_tracker.h"

#include "foundation/containers/function_callback_node.h"
#include "sim/events/event_payloads.h"
#include "sim/population/the_group.h"
#include "sim/population/the_library.h"

namespace {

// Listens to three callback lists of a group and sends each change to the linked receivers as a
// ListChange record. The template makes one plain function per kind of change, while the
// callback's data pointer carries the tracker. The constructor registers and the destructor
// unregisters, so the group must outlive the tracker.
template <int type>
void onMemberChange(void* tracker, intptr_t position) {
  static_cast<GroupChangeTracker*>(tracker)->memberChanged(type, (int)position);
}

}  // namespace

GroupChangeTracker::GroupChangeTracker(TheGroup* group, int keyIndex)
    : group(group),
      source(ListChangePayload::getParamTable()),
      keyIndex(keyIndex),
      added(group->onAdd.add(new FunctionCallbackNode(onMemberChange<ListChangePayload::ADD>, this))),
      removing(group->onBeforeRemove.add(new FunctionCallbackNode(onMemberChange<ListChangePayload::REMOVE>, this))),
      changed(group->onChange.add(new FunctionCallbackNode(onMemberChange<ListChangePayload::MODIFY>, this))) {
  // Without a key index or library the view gets no table, and events go out with an empty id.
  if (keyIndex >= 0 && group->library) memberParam.setup(group->library->getMemberView().getParamTable(), nullptr);
}

GroupChangeTracker::~GroupChangeTracker() {
  // A node left behind would call into a destroyed tracker.
  group->onAdd.remove(added);
  group->onBeforeRemove.remove(removing);
  group->onChange.remove(changed);
}

void GroupChangeTracker::memberChanged(int type, int position) {
  if (!source.hasLinks()) return;
  ListChangePayload change;
  change.type = type;
  change.pos = position;
  // Removals are reported beforehand, so the member can still be read. With five members, position
  // 4 gives an id; 5 or -1 does not, but the event is still sent.
  if (keyIndex >= 0 && memberParam.getParamTable() && position >= 0 && position < group->getMemberCount()) {
    GroupMember* member = group->memberAt(position);
    if (member) {
      memberParam.select(group->library->memberTarget(member));
      change.id = memberParam.getString(keyIndex);
      // The view must not keep pointing at a member that may soon be gone.
      memberParam.select(nullptr);
    }
  }
  source.sendEvent(&change);
}
