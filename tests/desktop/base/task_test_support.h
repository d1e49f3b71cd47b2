// tests/desktop/base/task_test_support.h - counted test tasks and callbacks, and a stand-in for the main thread's drain.
#pragma once

#include "desktop/base/callback_base.h"
#include "desktop/base/task.h"
#include "desktop/base/task_queues.h"
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Appends its name to a shared log when run; counts its own destruction.
class NamedTask : public tasks::Task {
 public:
  NamedTask(std::string n, std::vector<std::string>& ran, int* destroyed = nullptr)
      : name(std::move(n)), log(ran), destroyedCount(destroyed) {}
  ~NamedTask() override {
    if (destroyedCount) ++*destroyedCount;
  }
  void call() override { log.push_back(name); }

  std::string name;

 private:
  std::vector<std::string>& log;
  int* destroyedCount;
};

// Runs a function when called.
class LambdaTask : public tasks::Task {
 public:
  explicit LambdaTask(std::function<void()> f) : function(std::move(f)) {}
  void call() override { function(); }

 private:
  std::function<void()> function;
};

// The test thread plays the main thread: it sleeps until something is handed
// back on mainThreadQueue, then drains the queue. The listener only counts
// under this object's mutex (it runs under the queue's mutex), and the drain
// runs without that mutex held.
class MainThreadDrainer {
 public:
  MainThreadDrainer() : listener(new Listener(*this)) { mainThreadQueue().addListener(listener); }
  ~MainThreadDrainer() {
    mainThreadQueue().removeListener(listener);
    listener->decref();
  }
  MainThreadDrainer(const MainThreadDrainer&) = delete;
  MainThreadDrainer& operator=(const MainThreadDrainer&) = delete;

  // Drains until `count` tasks in all have run here; false when nothing came
  // back for a minute (a hang, reported instead of waiting for ever).
  bool runTasks(int count) {
    int ran = 0;
    while (ran < count) {
      {
        std::unique_lock<std::mutex> lock(mutex);
        if (!woken.wait_for(lock, std::chrono::seconds(60), [&] { return added > consumed; })) return false;
        consumed = added;
      }
      ran += runQueuedTasks(mainThreadQueue());
    }
    return true;
  }

 private:
  class Listener : public tasks::CallbackBaseArg<tasks::Task*> {
   public:
    explicit Listener(MainThreadDrainer& o) : owner(o) {}
    void call(tasks::Task*) override {
      std::lock_guard<std::mutex> guard(owner.mutex);
      owner.added++;
      owner.woken.notify_all();
    }

   private:
    MainThreadDrainer& owner;
  };

  std::mutex mutex;
  std::condition_variable woken;
  long added = 0, consumed = 0;
  Listener* listener;
};
