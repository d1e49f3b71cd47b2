// desktop/base/task_queue.h - tasks::TaskQueue, the first-in first-out queue of counted tasks.
#pragma once

#include "desktop/base/queue_interface.h"
#include <list>

namespace tasks {

// T is a RefCount with a QueueLink<T>. Pushing does not look at queued: a
// task pushed twice is in the list twice. A queue that goes releases the
// tasks still in it without running them.
template <class T>
class TaskQueue : public QueueInterface<T> {
 public:
  TaskQueue() = default;
  TaskQueue(const TaskQueue&) = delete;
  TaskQueue& operator=(const TaskQueue&) = delete;
  ~TaskQueue() override {
    std::list<T*> left;
    left.swap(list);
    for (T* task : left) {
      task->queued = false;
      task->decref();
    }
  }

  T* add(T* task) override { return pushBack(task); }
  bool remove(T* task) override {
    if (!task->queued) return false;
    list.erase(task->node);
    task->queued = false;
    task->decref();
    return true;
  }
  T* pop() override {
    if (list.empty()) return nullptr;
    T* task = list.front();
    list.pop_front();
    task->queued = false;
    return task;
  }
  T* pushBack(T* task) override { return insert(list.end(), task); }
  T* pushFront(T* task) override { return insert(list.begin(), task); }
  int size() const override { return int(list.size()); }
  typename QueueInterface<T>::Listeners& addedCallbacks() override { return listeners; }

 protected:
  // Links the task before position, then tells the listeners.
  T* insert(typename std::list<T*>::iterator position, T* task) {
    task->node = list.insert(position, task);
    task->incref();
    task->queued = true;
    listeners.notify(task);
    return task;
  }

  std::list<T*> list;

 private:
  typename QueueInterface<T>::Listeners listeners;
};

}  // namespace tasks
