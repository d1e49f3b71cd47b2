// desktop/base/queue_interface.h - tasks::QueueInterface, a queue of counted tasks that announces every added task.
//
// A queue holds one reference to each task in it. pop hands that reference
// to the caller, who releases the task after running it; remove releases it.
// The listeners of addedCallbacks are told about each task pushed, from
// inside the push (under the queue's lock when there is one): a listener
// must never call the same queue.
#pragma once

#include "desktop/base/callback_base.h"
#include "desktop/base/callback_list.h"
#include <list>

namespace tasks {

// What a queued element carries: the list node of the queue holding it (the
// later one when it was pushed twice) and whether a queue holds it.
template <class T>
struct QueueLink {
  typename std::list<T*>::iterator node{};
  bool queued = false;
};

template <class T>
class QueueInterface : public CallbackAddRemove<T> {
 public:
  using Listeners = CallbackList<CallbackBaseArg<T*>>;

  // The queue's own order: at the end, or by the order of a sorted queue.
  T* add(T* task) override = 0;
  // False when the task is not queued.
  bool remove(T* task) override = 0;
  // The first task, or null when empty.
  virtual T* pop() = 0;
  virtual T* pushBack(T* task) = 0;
  virtual T* pushFront(T* task) = 0;
  virtual int size() const = 0;
  // Not locked: change it through addListener and removeListener while other
  // threads may push.
  virtual Listeners& addedCallbacks() = 0;
  virtual void addListener(CallbackBaseArg<T*>* listener) { addedCallbacks().add(listener); }
  virtual bool removeListener(CallbackBaseArg<T*>* listener) { return addedCallbacks().remove(listener); }
};

}  // namespace tasks
