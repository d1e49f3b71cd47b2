// tests/desktop/base/callback_list_test.cpp - tasks::CallbackList notification and removal, CallbackPtr, function and method callbacks.
#include "desktop/base/callback_list.h"

#include "desktop/base/callback_base.h"
#include "desktop/base/callback_ptr.h"
#include "desktop/base/function_callback.h"
#include "desktop/base/method_callback.h"
#include "desktop/base/task_queue.h"
#include "tests/desktop/base/task_test_support.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using tasks::CallbackBaseArg;
using tasks::CallbackBaseNoArg;
using tasks::CallbackList;

// Records its name, then runs an optional action.
class Recorder : public CallbackBaseNoArg {
 public:
  // The log is held by reference and must outlive the recorder. An action left out is an empty
  // function, which call() skips.
  Recorder(std::string n, std::vector<std::string>& l, std::function<void(Recorder*)> a = nullptr)
      : name(std::move(n)), log(l), action(std::move(a)) {}
  void call() override {
    // The name goes in before the action runs, so the log keeps call order even when the action
    // changes the list or notifies again.
    log.push_back(name);
    if (action) action(this);
  }

 private:
  std::string name;
  std::vector<std::string>& log;
  std::function<void(Recorder*)> action;
};

TEST(TaskCallbackList, EntriesRemovedDuringNotificationAreNeitherSkippedNorRepeated) {
  struct Case {
    const char* note;
    int remover;   // index of the entry that removes
    int removed;   // index it removes
    // When B removes C before its turn, C is never called and the pass gives ABD. When C removes
    // A, A has already run and D must still follow, so the pass stays ABCD.
    const char* expected;  // calls of the pass
  };
  const Case cases[] = {
      {"itself, first", 0, 0, "ABCD"},
      {"itself, in the middle", 1, 1, "ABCD"},
      {"an entry before it", 2, 0, "ABCD"},
      {"an entry after it", 1, 2, "ABD"},
  };
  for (const Case& c : cases) {
    CallbackList<CallbackBaseNoArg> list;
    std::vector<std::string> log;
    std::vector<Recorder*> made;
    // Shared by both passes of a case. A remover that is still in the list runs again in the
    // second pass, and without this flag it would try to remove an entry that is already gone.
    bool done = false;
    for (int i = 0; i < 4; i++) {
      std::function<void(Recorder*)> action;
      if (i == c.remover)
        action = [&list, &made, &c, &done](Recorder*) {
          if (!done) {
            EXPECT_TRUE(list.remove(made[c.removed]));
          }
          done = true;
        };
      made.push_back(new Recorder(std::string(1, char('A' + i)), log, action));
      list.add(made.back());
      // A callback starts with one reference and add() takes another, so after this the list is
      // the sole owner. The pointers in made hold no reference and must not be used once their
      // entry is removed.
      made.back()->decref();
    }
    list.notify();
    std::string calls;
    for (const std::string& s : log) calls += s;
    EXPECT_EQ(calls, c.expected) << c.note;
    EXPECT_EQ(list.size(), 3) << c.note;
    log.clear();
    list.notify();
    EXPECT_EQ(log.size(), 3u) << "a second pass calls the rest once each: " << c.note;
  }
}

TEST(TaskCallbackList, EntriesAddedDuringAPassRunInItAndNestedNotificationsAreSkipped) {
  CallbackList<CallbackBaseNoArg> list;
  std::vector<std::string> log;
  // The test keeps its own reference to late, because the list takes one only when the action adds
  // it in the middle of the pass.
  Recorder* late = new Recorder("late", log);
  Recorder* first = new Recorder("first", log, [&](Recorder*) {
    list.notify();  // nested: skipped
    // The size is 1 only before late is added, so it is added once. Had the nested notify run,
    // first would have called itself again and the log would hold its name more than once.
    if (list.size() == 1) list.add(late);
  });
  list.add(first);
  first->decref();
  list.notify();
  late->decref();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST(TaskCallbackList, AListenerThatPushesQueuesWithoutANestedNotification) {
  tasks::TaskQueue<tasks::Task> queue;
  std::vector<std::string> ran;
  int announced = 0;
  NamedTask* follower = new NamedTask("follower", ran);
  // The listener counts announcements through a reference, so the total can still be read after
  // the test has given up its own hold on the listener.
  struct Pusher : CallbackBaseArg<tasks::Task*> {
    Pusher(tasks::TaskQueue<tasks::Task>& q, tasks::Task* f, int& n) : queue(q), follow(f), count(n) {}
    void call(tasks::Task*) override {
      count++;
      // Pushing on the first call alone keeps the follower from being queued repeatedly if a
      // nested announcement did reach this listener. The count would then be 2 and the check below
      // would fail.
      if (count == 1) queue.pushBack(follow);
    }
    tasks::TaskQueue<tasks::Task>& queue;
    tasks::Task* follow;
    int& count;
  };
  Pusher* pusher = new Pusher(queue, follower, announced);
  queue.addListener(pusher);
  pusher->decref();
  NamedTask* first = new NamedTask("first", ran);
  queue.pushBack(first);
  first->decref();
  EXPECT_EQ(announced, 1) << "the task pushed by the listener is not announced";
  EXPECT_EQ(queue.size(), 2);
  // The follower is in the queue although no listener heard of it. The test's reference is dropped
  // after this check, so the pointer is still good here.
  EXPECT_TRUE(follower->queued);
  follower->decref();
  EXPECT_EQ(runQueuedTasks(queue), 2);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "follower"}));
}

// The callbacks add different powers of ten, so the digits of x show which ones ran: 1 + 100 + 10
// gives 111. A digit in the thousands would mean that other() had run.
void noteA(int& x) { x += 1; }
void noteB(int& x) { x += 100; }

struct Counter {
  void bump(int& x) { x += 10; }
  void other(int& x) { x += 1000; }
};

TEST(TaskCallbackList, RemovalByAnEqualCallback) {
  using Base = CallbackBaseArg<int&>;
  using Function = tasks::FunctionCallbackA<Base, int&>;
  using Method = tasks::MethodCallbackA<Base, Counter, int&>;
  Counter counter, otherCounter;
  CallbackList<Base> list;
  for (Base* c : std::initializer_list<Base*>{new Function(noteA), new Function(noteB),
                                              new Method(&counter, &Counter::bump)}) {
    list.add(c);
    c->decref();
  }
  int x = 0;
  list.notify(x);
  EXPECT_EQ(x, 111);

  struct Case {
    // Each key is a new object, never one that was added, so a successful removal can only come
    // from comparing what the callbacks call.
    Base* key;
    bool removed;
  };
  // A method callback matches when both object and method agree, so the first two keys fail on one
  // half each. The order matters: noteB is found once, and the same key then fails because its
  // entry is gone.
  const Case cases[] = {
      {new Method(&otherCounter, &Counter::bump), false},
      {new Method(&counter, &Counter::other), false},
      {new Method(&counter, &Counter::bump), true},
      {new Function(noteB), true},
      {new Function(noteB), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list.remove(c.key), c.removed);
    // The list neither keeps nor releases the key, so the caller's single reference remains and
    // must be dropped by the caller.
    EXPECT_EQ(c.key->getRefCount(), 1) << "the key is only compared";
    c.key->decref();
  }
  x = 0;
  list.notify(x);
  EXPECT_EQ(x, 1);
}

TEST(TaskCallbackList, ListsAndHoldersKeepOneReferenceEach) {
  CallbackBaseNoArg* c = new CallbackBaseNoArg;
  {
    CallbackList<CallbackBaseNoArg> list;
    list.add(c);
    list.add(c);
    // One reference from the test plus two from the list, because adding the same callback twice
    // makes two entries that each hold it.
    EXPECT_EQ(c->getRefCount(), 3);
    tasks::CallbackPtr<CallbackBaseNoArg> holder;
    holder.add(c);
    // Copying a holder takes a reference of its own: 3 from before, plus holder and copy, makes 5.
    tasks::CallbackPtr<CallbackBaseNoArg> copy = holder;
    EXPECT_EQ(c->getRefCount(), 5);
    EXPECT_FALSE(copy.remove(nullptr));
    EXPECT_TRUE(copy.remove(c));
    EXPECT_EQ(copy.get(), nullptr);
    holder.add(c);  // the same callback again: still one reference
    EXPECT_EQ(c->getRefCount(), 4);
    CallbackBaseNoArg* other = new CallbackBaseNoArg;
    holder.add(other);
    other->decref();
    // Adding a different callback replaces the held one, so c loses the holder's reference and
    // goes from 4 to 3.
    EXPECT_EQ(c->getRefCount(), 3);
    EXPECT_EQ(other->getRefCount(), 1);
    EXPECT_TRUE(list.remove(c));
  }
  // The list and both holders have been destroyed at the end of the block, which leaves the test's
  // own reference.
  EXPECT_EQ(c->getRefCount(), 1);
  c->decref();
}

}  // namespace
