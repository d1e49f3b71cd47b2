// sim/events/library_change_tracker.h - LibraryChangeTracker, ListChange events of a library's group list, one GroupChangeTracker per group.
#pragma once

#include "sim/events/event_source.h"
#include "sim/events/group_change_tracker.h"
#include <memory>
#include <vector>

class CallbackNode;
class TheLibrary;

class LibraryChangeTracker {
 public:
  // keyName: the member field read as the id of member changes, or null.
  LibraryChangeTracker(TheLibrary* library, const char* keyName);
  // Reports every group as removed, last first.
  ~LibraryChangeTracker();
  LibraryChangeTracker(const LibraryChangeTracker&) = delete;
  LibraryChangeTracker& operator=(const LibraryChangeTracker&) = delete;

  void groupAdded(int position);
  void groupRemoved(int position);
  void libraryChanged(int position);

  EventSource& getSource() { return source; }
  // The member-change source of the group at position, or null outside the list.
  EventSource* getGroupSource(int position);
  int getGroupCount() const { return (int)groups.size(); }

 private:
  void send(int type, int position);

  TheLibrary* library;  // not owned
  std::vector<std::unique_ptr<GroupChangeTracker>> groups;  // in the library's order
  EventSource source;
  int keyIndex = -1;
  CallbackNode* added;
  CallbackNode* removing;
  CallbackNode* changed;
};
