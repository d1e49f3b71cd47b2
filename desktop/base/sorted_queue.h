// desktop/base/sorted_queue.h - tasks::SortedQueue, a task queue kept in descending order of a key.
#pragma once

#include "desktop/base/task_queue.h"
#include <iterator>

namespace tasks {

// Order::key(const T*) gives the key; a higher key comes out first and equal
// keys keep their arrival order. Only add sorts: pushBack and pushFront put a
// task where they say.
template <class Order, class T>
class SortedQueue : public TaskQueue<T> {
 public:
  T* add(T* task) override {
    auto key = Order::key(task);
    // From the back: the new task goes after the last element whose key is at least its own.
    auto position = this->list.end();
    while (position != this->list.begin()) {
      auto previous = std::prev(position);
      if (Order::key(*previous) >= key) break;
      position = previous;
    }
    return this->insert(position, task);
  }
};

}  // namespace tasks
