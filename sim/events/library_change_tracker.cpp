// sim/events/library_change_tracker.cpp - LibraryChangeTracker, ListChange events of a library's group list, one GroupChangeTracker per group.
#include "sim/events/library_change_tracker.h"

#include "foundation/containers/function_callback_node.h"
#include "sim/events/event_payloads.h"
#include "sim/population/the_library.h"

namespace {

// Mirrors a library's group list as a vector of GroupChangeTracker objects and turns the library's
// add, remove and change callbacks into ListChange events. The callbacks receive the tracker as
// their context pointer and pass on the group's position. List events leave through send(), while
// the member events of one group come from that group's own tracker, reached by position.
LibraryChangeTracker* self(void* tracker) { return static_cast<LibraryChangeTracker*>(tracker); }
void onAdded(void* tracker, intptr_t position) { self(tracker)->groupAdded((int)position); }
void onRemoving(void* tracker, intptr_t position) { self(tracker)->groupRemoved((int)position); }
void onChanged(void* tracker, intptr_t position) { self(tracker)->libraryChanged((int)position); }

}  // namespace

LibraryChangeTracker::LibraryChangeTracker(TheLibrary* library, const char* keyName)
    : library(library),
      source(ListChangePayload::getParamTable()),
      added(library->onAdd.add(new FunctionCallbackNode(onAdded, this))),
      removing(library->onBeforeRemove.add(new FunctionCallbackNode(onRemoving, this))),
      changed(library->onChange.add(new FunctionCallbackNode(onChanged, this))) {
  if (keyName) keyIndex = library->getMemberView().findId(keyName);
  // Groups that already exist get their trackers here. keyIndex has to be set first, because
  // groupAdded hands it to each new tracker.
  for (int i = 0; i < library->getGroupCount(); i++) groupAdded(i);
}

LibraryChangeTracker::~LibraryChangeTracker() {
  // The callbacks go first, so the library can no longer call into a half-dismantled list.
  library->onAdd.remove(added);
  library->onBeforeRemove.remove(removing);
  library->onChange.remove(changed);
  for (int i = (int)groups.size() - 1; i >= 0; i--) groupRemoved(i);
}

void LibraryChangeTracker::send(int type, int position) {
  if (!source.hasLinks()) return;
  ListChangePayload change;
  change.type = type;
  change.pos = position;
  source.sendEvent(&change);
}

void LibraryChangeTracker::groupAdded(int position) {
  TheGroup* group = position >= 0 ? library->getGroup(position) : nullptr;
  if (group) {
    auto tracker = std::make_unique<GroupChangeTracker>(group, keyIndex);
    // The vector is updated before the event goes out, so a listener can already ask
    // getGroupSource for the new position.
    if (position > (int)groups.size())
      groups.push_back(std::move(tracker));
    else
      groups.insert(groups.begin() + position, std::move(tracker));
  }
  send(ListChangePayload::ADD, position);
}

void LibraryChangeTracker::groupRemoved(int position) {
  // Erasing shifts later trackers down by one: with three groups, removing position 0 leaves the
  // old 1 and 2 at 0 and 1.
  if (position >= 0 && position < (int)groups.size()) groups.erase(groups.begin() + position);
  send(ListChangePayload::REMOVE, position);
}

void LibraryChangeTracker::libraryChanged(int position) { send(ListChangePayload::MODIFY, position); }

EventSource* LibraryChangeTracker::getGroupSource(int position) {
  if (position < 0 || position >= (int)groups.size()) return nullptr;
  return &groups[position]->getSource();
}
