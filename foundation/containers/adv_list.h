// foundation/containers/adv_list.h - AdvList, a pointer list that announces its changes.
//
// Every callback gets the item index as its argument. `onBeforeRemove` and
// `onRemove` fire even for an invalid index, so listeners always see both
// halves of a removal; `onChange` with -1 means the whole list changed.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/containers/slist.h"

class AdvList : public PtrListTempl<void*> {
 public:
  virtual ~AdvList() = default;

  // Fires `onChange` with index (a negative index is passed as -1).
  virtual void changed(int index);

  // Appends, fires `onAdd` with the new index and returns it (-1 when the list cannot grow).
  int add(void* item);
  void remove(int index);
  // Removes the first element equal to item; nothing when absent.
  void removeObject(void* item);
  // Removes every element from the last down (each with its callbacks), then frees the array.
  void clear();

  CallbackList onAdd;
  CallbackList onBeforeRemove;
  CallbackList onChange;
  CallbackList onRemove;
};
