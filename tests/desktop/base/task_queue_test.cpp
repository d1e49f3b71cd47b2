// tests/desktop/base/task_queue_test.cpp - TaskQueue and SortedQueue order, removal, references; QueueSync.
#include "desktop/base/task_queue.h"

#include "desktop/base/sorted_queue.h"
#include "desktop/base/synchronized_queue.h"
#include "tests/desktop/base/task_test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using tasks::Task;

// Pops everything, returning the names in order.
std::vector<std::string> drainNames(tasks::QueueInterface<Task>& queue) {
  std::vector<std::string> names;
  while (Task* t = queue.pop()) {
    names.push_back(static_cast<NamedTask*>(t)->name);
    EXPECT_FALSE(t->queued);
    t->decref();
  }
  return names;
}

NamedTask* make(const char* name, std::vector<std::string>& ran, int* destroyed = nullptr) {
  return new NamedTask(name, ran, destroyed);
}

class Queues : public ::testing::Test {
 protected:
  std::vector<std::string> ran;
  int destroyed = 0;
};

TEST_F(Queues, FirstInFirstOutWithPushFrontAhead) {
  tasks::TaskQueue<Task> plain;
  tasks::SynchronizedQueue<Task> synchronized;
  for (tasks::QueueInterface<Task>* queue : {static_cast<tasks::QueueInterface<Task>*>(&plain),
                                             static_cast<tasks::QueueInterface<Task>*>(&synchronized)}) {
    NamedTask* tasksMade[] = {make("A", ran), make("B", ran), make("C", ran), make("D", ran)};
    queue->add(tasksMade[0]);
    queue->pushBack(tasksMade[1]);
    queue->add(tasksMade[2]);
    EXPECT_EQ(tasksMade[0]->getRefCount(), 2);
    EXPECT_TRUE(tasksMade[0]->queued);
    EXPECT_EQ(drainNames(*queue), (std::vector<std::string>{"A", "B", "C"}));
    queue->add(tasksMade[0]);
    queue->add(tasksMade[1]);
    queue->pushFront(tasksMade[3]);
    EXPECT_EQ(queue->size(), 3);
    EXPECT_EQ(drainNames(*queue), (std::vector<std::string>{"D", "A", "B"}));
    EXPECT_EQ(queue->pop(), nullptr);
    for (NamedTask* t : tasksMade) {
      EXPECT_EQ(t->getRefCount(), 1);
      t->decref();
    }
  }
}

TEST_F(Queues, RemoveFromTheMiddle) {
  tasks::TaskQueue<Task> queue;
  NamedTask *a = make("A", ran), *b = make("B", ran), *c = make("C", ran);
  for (NamedTask* t : {a, b, c}) queue.add(t);
  EXPECT_EQ(b->getRefCount(), 2);
  EXPECT_TRUE(queue.remove(b));
  EXPECT_EQ(queue.size(), 2);
  EXPECT_EQ(b->getRefCount(), 1);
  EXPECT_FALSE(b->queued);
  EXPECT_FALSE(queue.remove(b)) << "not queued any more";
  EXPECT_EQ(b->getRefCount(), 1);
  EXPECT_EQ(drainNames(queue), (std::vector<std::string>{"A", "C"}));
  for (NamedTask* t : {a, b, c}) t->decref();
}

TEST_F(Queues, ATaskPushedTwiceIsQueuedTwice) {
  tasks::TaskQueue<Task> queue;
  NamedTask* a = make("A", ran);
  queue.add(a);
  queue.add(a);
  EXPECT_EQ(queue.size(), 2);
  EXPECT_EQ(a->getRefCount(), 3);
  EXPECT_TRUE(queue.remove(a));  // the later entry
  EXPECT_EQ(queue.size(), 1);
  EXPECT_EQ(drainNames(queue), (std::vector<std::string>{"A"}));
  EXPECT_EQ(a->getRefCount(), 1);
  a->decref();
}

struct KeyedTask : tasks::Task {
  KeyedTask(int k, std::string n) : key(k), name(std::move(n)) {}
  int key;
  std::string name;
};

struct ByKey {
  static int key(const Task* t) { return static_cast<const KeyedTask*>(t)->key; }
};

TEST_F(Queues, SortedQueueHighestKeyFirstAndEqualKeysInArrivalOrder) {
  struct Case {
    std::vector<std::pair<int, const char*>> added;
    const char* expected;
  };
  const Case cases[] = {
      {{{5, "a"}, {9, "b"}, {5, "c"}, {1, "d"}}, "b a c d"},
      {{{1, "a"}, {2, "b"}, {3, "c"}}, "c b a"},
      {{{3, "a"}, {3, "b"}, {3, "c"}}, "a b c"},
      {{{2, "a"}, {7, "b"}, {2, "c"}, {7, "d"}, {4, "e"}}, "b d e a c"},
  };
  for (const Case& c : cases) {
    tasks::SortedQueue<ByKey, Task> queue;
    for (auto [key, name] : c.added) {
      KeyedTask* t = new KeyedTask(key, name);
      queue.add(t);
      t->decref();
    }
    std::string order;
    while (Task* t = queue.pop()) {
      order += (order.empty() ? "" : " ") + static_cast<KeyedTask*>(t)->name;
      t->decref();
    }
    EXPECT_EQ(order, c.expected);
  }
  // pushFront and pushBack do not sort.
  tasks::SortedQueue<ByKey, Task> queue;
  KeyedTask *low = new KeyedTask(1, "low"), *high = new KeyedTask(9, "high");
  queue.add(high);
  queue.pushFront(low);
  EXPECT_EQ(static_cast<KeyedTask*>(queue.pop())->name, "low");
  EXPECT_EQ(low->getRefCount(), 2);
  for (KeyedTask* t : {low, low, high}) t->decref();
}

TEST_F(Queues, AQueueThatGoesReleasesItsTasksWithoutRunningThem) {
  NamedTask* kept = make("kept", ran, &destroyed);
  {
    tasks::SynchronizedQueue<Task> queue;
    for (const char* name : {"x", "y"}) {
      NamedTask* t = make(name, ran, &destroyed);
      queue.add(t);
      t->decref();
    }
    queue.add(kept);
  }
  EXPECT_EQ(destroyed, 2);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(kept->getRefCount(), 1);
  EXPECT_FALSE(kept->queued);
  kept->decref();
  EXPECT_EQ(destroyed, 3);
}

TEST_F(Queues, TheDrainRunsTasksQueuedByTasks) {
  tasks::TaskQueue<Task> queue;
  EXPECT_EQ(runQueuedTasks(queue), 0);
  LambdaTask* second = new LambdaTask([&] { ran.push_back("second"); });
  LambdaTask* first = new LambdaTask([&] {
    ran.push_back("first");
    queue.add(second);
  });
  queue.add(first);
  first->decref();
  EXPECT_EQ(runQueuedTasks(queue), 2);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(second->getRefCount(), 1);
  second->decref();
}

}  // namespace
