// desktop/base/background_queue_processor.cpp - the worker loop and its wake-ups.
#include "desktop/base/background_queue_processor.h"

#include "foundation/log/log.h"

using tasks::Task;

BackgroundQueueProcessor::BackgroundQueueProcessor(tasks::QueueInterface<Task>& q) : queue(q) {}

// The workers must be joined before threads is destroyed: destroying a joinable std::thread ends
// the program.
BackgroundQueueProcessor::~BackgroundQueueProcessor() { stop(); }

void BackgroundQueueProcessor::start(int threadCount) {
  // running has no lock, so start and stop must not overlap.
  if (running) {
    logPrintf("BackgroundQueueProcessor", "start", LOG_ERROR, "already running");
    return;
  }
  quit = false;
  running = true;
  // Listening before the workers exist: a task pushed while they start still wakes one.
  listener = new Listener(this, &BackgroundQueueProcessor::wakeOne);
  queue.addListener(listener);
  threads.reserve(threadCount);
  for (int i = 0; i < threadCount; i++) threads.emplace_back([this] { threadMain(); });
}

void BackgroundQueueProcessor::stop() {
  if (!running) return;
  queue.removeListener(listener);
  listener->decref();
  listener = nullptr;
  {
    std::lock_guard<std::mutex> guard(mutex);
    quit = true;
  }
  wake.notify_all();
  // Joined without holding the mutex, which the workers need to see quit.
  for (std::thread& t : threads) t.join();
  threads.clear();
  running = false;
}

void BackgroundQueueProcessor::wakeOne(Task*) {
  {
    std::lock_guard<std::mutex> guard(mutex);
    wakeups++;
  }
  wake.notify_one();
}

void BackgroundQueueProcessor::runThreadCallbacks(tasks::CallbackList<tasks::CallbackBaseNoArg>& list) {
  // A mutex of its own, so slow callbacks do not hold up wakeOne.
  std::lock_guard<std::mutex> guard(callbackMutex);
  list.notify();
}

void BackgroundQueueProcessor::threadMain() {
  runThreadCallbacks(startCallbacks);
  for (;;) {
    uint64_t seen;
    {
      std::lock_guard<std::mutex> guard(mutex);
      // Checked before each pop, so after stop a worker takes no further task.
      if (quit) break;
      seen = wakeups;
    }
    if (Task* task = queue.pop()) {
      // No lock is held while the task runs.
      task->call();
      task->decref();
      continue;
    }
    std::unique_lock<std::mutex> lock(mutex);
    // If seen is 4 and a push makes wakeups 5 before this line, the wait returns at once and the
    // loop pops again.
    wake.wait(lock, [&] { return quit || wakeups != seen; });
  }
  runThreadCallbacks(endCallbacks);
}
