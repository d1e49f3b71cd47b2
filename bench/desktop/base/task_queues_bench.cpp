// bench/desktop/base/task_queues_bench.cpp - tasks per second through the worker and back to the main thread.
#include "desktop/base/background_with_callback_completion.h"
#include "desktop/base/task_queues.h"
#include <benchmark/benchmark.h>
#include <condition_variable>
#include <mutex>

namespace {

struct Nothing {};
void noWork(Nothing&) {}

// Counts deliveries; the benchmark thread plays the main thread.
class Deliveries : public tasks::CallbackBaseArg<Nothing&> {
 public:
  void call(Nothing&) override { delivered++; }
  long delivered = 0;
};

// Wakes the benchmark thread when the worker hands something back.
class Waker : public tasks::CallbackBaseArg<tasks::Task*> {
 public:
  void call(tasks::Task*) override {
    std::lock_guard<std::mutex> guard(mutex);
    handedBack++;
    woken.notify_one();
  }
  void waitPast(long seen) {
    std::unique_lock<std::mutex> lock(mutex);
    woken.wait(lock, [&] { return handedBack > seen; });
  }
  long count() {
    std::lock_guard<std::mutex> guard(mutex);
    return handedBack;
  }

 private:
  std::mutex mutex;
  std::condition_variable woken;
  long handedBack = 0;
};

// One batch: queue `batch` jobs for the worker, then drain the main-thread queue until all came back.
void roundTrip(benchmark::State& state) {
  using Job = BackgroundWithCallbackCompletion<Nothing, void (*)(Nothing&), tasks::CallbackBaseArg<Nothing&>>;
  const long batch = state.range(0);
  Deliveries* deliveries = new Deliveries;
  Waker* waker = new Waker;
  mainThreadQueue().addListener(waker);
  backgroundQueueProcessor().start(1);
  for (auto _ : state) {
    long target = deliveries->delivered + batch;
    for (long i = 0; i < batch; i++) {
      Job* job = new Job(Nothing{}, noWork, deliveries, mainThreadQueue());
      generalTaskQueue().add(job);
      job->decref();
    }
    while (deliveries->delivered < target) {
      long seen = waker->count();
      if (runQueuedTasks(mainThreadQueue()) == 0) waker->waitPast(seen);
    }
  }
  backgroundQueueProcessor().stop();
  mainThreadQueue().removeListener(waker);
  waker->decref();
  deliveries->decref();
  state.SetItemsProcessed(state.iterations() * batch);
}

BENCHMARK(roundTrip)->Name("TaskRoundTrip")->Arg(1)->Arg(100);

}  // namespace
