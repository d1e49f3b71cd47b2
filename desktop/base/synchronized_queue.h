// desktop/base/synchronized_queue.h - tasks::QueueSync and SynchronizedQueue, queues usable from several threads.
//
// Every operation runs on the inner queue under one mutex, held for that one
// operation only: a popped task is run after pop returns. The listeners run
// inside a push and so under the mutex; they may take other locks (the
// worker's) but must not call this queue, and whoever holds such a lock must
// not call this queue either.
#pragma once

#include "desktop/base/task_queue.h"
#include <mutex>

namespace tasks {

template <class T>
class QueueSync : public QueueInterface<T> {
 public:
  explicit QueueSync(QueueInterface<T>* inner) : inner(inner) {}
  QueueSync(const QueueSync&) = delete;
  QueueSync& operator=(const QueueSync&) = delete;

  T* add(T* task) override {
    std::lock_guard<std::mutex> guard(mutex);
    return inner->add(task);
  }
  bool remove(T* task) override {
    std::lock_guard<std::mutex> guard(mutex);
    return inner->remove(task);
  }
  T* pop() override {
    std::lock_guard<std::mutex> guard(mutex);
    return inner->pop();
  }
  T* pushBack(T* task) override {
    std::lock_guard<std::mutex> guard(mutex);
    return inner->pushBack(task);
  }
  T* pushFront(T* task) override {
    std::lock_guard<std::mutex> guard(mutex);
    return inner->pushFront(task);
  }
  int size() const override {
    std::lock_guard<std::mutex> guard(mutex);
    return inner->size();
  }
  typename QueueInterface<T>::Listeners& addedCallbacks() override { return inner->addedCallbacks(); }
  void addListener(CallbackBaseArg<T*>* listener) override {
    std::lock_guard<std::mutex> guard(mutex);
    inner->addListener(listener);
  }
  bool removeListener(CallbackBaseArg<T*>* listener) override {
    std::lock_guard<std::mutex> guard(mutex);
    return inner->removeListener(listener);
  }

 private:
  QueueInterface<T>* inner;
  mutable std::mutex mutex;
};

// Owns its inner queue Q.
template <class T, class Q = TaskQueue<T>>
class SynchronizedQueue : public QueueSync<T> {
 public:
  SynchronizedQueue() : QueueSync<T>(&own) {}

 private:
  Q own;
};

}  // namespace tasks
