// tests/desktop/base/background_queue_processor_test.cpp - the worker threads: start and stop, order, and many producers at once.
#include "desktop/base/background_queue_processor.h"

#include "desktop/base/synchronized_queue.h"
#include "foundation/log/log.h"
#include "tests/desktop/base/task_test_support.h"
#include "tests/foundation/run_in_child.h"
#include "tests/foundation/temp_dir.h"
#include "tests/test_support.h"
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using tasks::Task;

// Counts finished tasks and lets the test wait for a number of them.
class Finished {
 public:
  void one() {
    std::lock_guard<std::mutex> guard(mutex);
    count++;
    changed.notify_all();
  }
  // False after a minute without reaching n: a hang, reported.
  bool waitFor(long n) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(60), [&] { return count >= n; });
  }
  long value() {
    std::lock_guard<std::mutex> guard(mutex);
    return count;
  }

 private:
  std::mutex mutex;
  std::condition_variable changed;
  long count = 0;
};

void addTask(tasks::QueueInterface<Task>& queue, std::function<void()> f) {
  LambdaTask* t = new LambdaTask(std::move(f));
  queue.add(t);
  t->decref();
}

TEST(BackgroundQueueProcessor, OneWorkerRunsQueuedTasksInOrderOffTheCallingThread) {
  tasks::SynchronizedQueue<Task> queue;
  BackgroundQueueProcessor processor(queue);
  std::vector<int> order;  // written by the one worker only, read after waiting
  std::vector<std::thread::id> threads;
  Finished finished;
  auto task = [&](int i) {
    return [&, i] {
      order.push_back(i);
      threads.push_back(std::this_thread::get_id());
      finished.one();
    };
  };
  // Queued before start: taken as soon as the worker begins.
  for (int i = 0; i < 3; i++) addTask(queue, task(i));
  processor.start(1);
  EXPECT_TRUE(processor.isRunning());
  for (int i = 3; i < 50; i++) addTask(queue, task(i));
  ASSERT_TRUE(finished.waitFor(50));
  processor.stop();
  EXPECT_FALSE(processor.isRunning());
  for (int i = 0; i < 50; i++) EXPECT_EQ(order[i], i);
  for (std::thread::id id : threads) {
    EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(id, threads[0]);
  }
}

TEST(BackgroundQueueProcessor, StopLeavesQueuedTasksForTheNextStart) {
  tasks::SynchronizedQueue<Task> queue;
  BackgroundQueueProcessor processor(queue);
  processor.stop();  // not running: nothing to do
  processor.start(2);
  processor.stop();
  processor.stop();  // twice is harmless
  Finished finished;
  for (int i = 0; i < 5; i++) addTask(queue, [&] { finished.one(); });
  EXPECT_EQ(queue.size(), 5) << "nothing runs while stopped";
  EXPECT_EQ(finished.value(), 0);
  processor.start(1);
  ASSERT_TRUE(finished.waitFor(5));
  processor.stop();
  EXPECT_EQ(queue.size(), 0);
}

TEST(BackgroundQueueProcessor, ThreadCallbacksRunOncePerWorker) {
  tasks::SynchronizedQueue<Task> queue;
  BackgroundQueueProcessor processor(queue);
  std::atomic<int> starts{0}, ends{0};
  struct Count : tasks::CallbackBaseNoArg {
    explicit Count(std::atomic<int>& c) : counter(c) {}
    void call() override { counter++; }
    std::atomic<int>& counter;
  };
  Count* onStart = new Count(starts);
  Count* onEnd = new Count(ends);
  processor.threadStartCallbacks().add(onStart);
  processor.threadEndCallbacks().add(onEnd);
  onStart->decref();
  onEnd->decref();
  processor.start(3);
  processor.stop();
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(ends, 3);
}

TEST(BackgroundQueueProcessor, ManyProducersOneWorkerEveryTaskRunsOnce) {
  constexpr int kProducers = 4, kPerProducer = 25000, kTotal = kProducers * kPerProducer;
  tasks::SynchronizedQueue<Task> queue;
  BackgroundQueueProcessor processor(queue);
  std::unique_ptr<std::atomic<int>[]> runs(new std::atomic<int>[kTotal]);
  for (int i = 0; i < kTotal; i++) runs[i] = 0;
  Finished finished;
  processor.start(1);
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; p++)
    producers.emplace_back([&, p] {
      for (int i = 0; i < kPerProducer; i++) {
        int index = p * kPerProducer + i;
        addTask(queue, [&, index] {
          runs[index]++;
          finished.one();
        });
      }
    });
  for (std::thread& t : producers) t.join();
  ASSERT_TRUE(finished.waitFor(kTotal)) << "ran " << finished.value() << " of " << kTotal;
  processor.stop();
  int wrong = 0;
  for (int i = 0; i < kTotal; i++) wrong += runs[i] != 1;
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(queue.size(), 0);
}

TEST(BackgroundQueueProcessor, StartingTwiceIsRefused) {
  tasks::SynchronizedQueue<Task> queue;
  BackgroundQueueProcessor processor(queue);
  std::atomic<int> starts{0};
  struct Count : tasks::CallbackBaseNoArg {
    explicit Count(std::atomic<int>& c) : counter(c) {}
    void call() override { counter++; }
    std::atomic<int>& counter;
  };
  Count* onStart = new Count(starts);
  processor.threadStartCallbacks().add(onStart);
  onStart->decref();
  processor.start(1);
  {
    LogCapture log;
    processor.start(1);
    EXPECT_TRUE(log.has("BackgroundQueueProcessor", "start", LOG_ERROR, "already running"));
  }
  processor.stop();
  EXPECT_EQ(starts, 1);
}

}  // namespace

namespace {

// Writes to standard error when run and when destroyed, so a child process can report both.
// (Under the sanitizers, a worker left running on a freed queue would be reported too.)
class Reporter : public tasks::Task {
 public:
  explicit Reporter(const char* n) : name(n) {}
  ~Reporter() override { std::fprintf(stderr, "released %s\n", name); }
  void call() override { std::fprintf(stderr, "ran %s\n", name); }

 private:
  const char* name;
};

TEST(ProcessQueues, AtExitTheWorkerStopsThenQueuedTasksAreReleasedUnrun) {
  TempDir scratch;
  ChildResult child = runInChild(
      []() -> int {
        // A sleeping worker, and a task waiting for a main-thread drain that never comes.
        backgroundQueueProcessor().start(1);
        Reporter* r = new Reporter("handed back");
        mainThreadQueue().add(r);
        r->decref();
        // Normal exit: the process-wide objects go in their fixed order.
        std::exit(0);
      },
      scratch.path());
  EXPECT_EQ(child.exitCode, 0) << child.stderrText;
  EXPECT_NE(child.stderrText.find("released handed back"), std::string::npos) << child.stderrText;
  EXPECT_EQ(child.stderrText.find("ran "), std::string::npos) << child.stderrText;
}

}  // namespace
