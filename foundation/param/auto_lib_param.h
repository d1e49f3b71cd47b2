// foundation/param/auto_lib_param.h - AutoLibParam, a MutableParamList kept in step with a library of groups.
//
// Every group's property view is a plain member, at the group's index: groups
// added to or removed from the library join or leave the list (with the list's
// notifications), and a changed group fires onGroupChange with the library's
// index. Must not outlive its library.
#pragma once

#include "foundation/param/mutable_param_list.h"

class CallbackNode;
class GroupLibrary;

class AutoLibParam : public MutableParamList {
 public:
  // Adds the library's groups, in library order. Names are not copied.
  explicit AutoLibParam(GroupLibrary& library, const char* name = nullptr, const char* description = nullptr);
  ~AutoLibParam() override;

 private:
  static void groupAdded(void* list, void* unused, intptr_t index);
  static void groupRemoved(void* list, void* unused, intptr_t index);
  static void groupChanged(void* list, void* unused, intptr_t index);
  void insertGroup(int index);

  CallbackNode* addNode;
  CallbackNode* removeNode;
  CallbackNode* changeNode;
  GroupLibrary* library;  // not owned
};
