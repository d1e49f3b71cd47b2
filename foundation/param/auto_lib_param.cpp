// foundation/param/auto_lib_param.cpp - AutoLibParam, a MutableParamList kept in step with a library of groups.
#include "foundation/param/auto_lib_param.h"

#include "foundation/param/group_library.h"
#include "foundation/containers/statrick_callback_node.h"

AutoLibParam::AutoLibParam(GroupLibrary& library, const char* name, const char* description)
    : MutableParamList(name, description), library(&library) {
  addNode = library.onAdd.add(new StatrickCallbackNode(this, groupAdded, nullptr));
  removeNode = library.onRemove.add(new StatrickCallbackNode(this, groupRemoved, nullptr));
  changeNode = library.onChange.add(new StatrickCallbackNode(this, groupChanged, nullptr));
  for (int i = 0; i < library.size(); i++) insertGroup(i);
}

AutoLibParam::~AutoLibParam() {
  library->onAdd.remove(addNode);
  library->onRemove.remove(removeNode);
  library->onChange.remove(changeNode);
}

void AutoLibParam::insertGroup(int index) {
  ParamInterface* view = library->getGroupParam(index);
  if (!view) return;
  MemberRecord* record = new MemberRecord;
  record->param = view;
  insertMember(index, record);
}

void AutoLibParam::groupAdded(void* list, void*, intptr_t index) {
  static_cast<AutoLibParam*>(list)->insertGroup((int)index);
}

void AutoLibParam::groupRemoved(void* list, void*, intptr_t index) {
  static_cast<AutoLibParam*>(list)->removeAt((int)index);
}

void AutoLibParam::groupChanged(void* list, void*, intptr_t index) {
  static_cast<AutoLibParam*>(list)->onGroupChange.action(index);
}
