// foundation/containers/adv_list.cpp - AdvList, a pointer list that announces its changes.
#include "foundation/containers/adv_list.h"

// Adds events to a pointer list: add reports after the item is stored, while remove reports before
// and after the base class takes it out. removeObject and clear both go through remove.
void AdvList::changed(int index) { onChange.action(index < 0 ? -1 : index); }

int AdvList::add(void* item) {
  int index = push(item);
  if (index >= 0) onAdd.action(index);
  return index;
}

void AdvList::remove(int index) {
  onBeforeRemove.action(index);
  PtrListTempl<void*>::remove(index);
  onRemove.action(index);
}

void AdvList::removeObject(void* item) {
  int index = find(item);
  if (index >= 0) remove(index);
}

void AdvList::clear() {
  // Going down keeps the indices still to be visited unchanged.
  for (int i = size() - 1; i >= 0; i--) remove(i);
  allocate(0);
}
