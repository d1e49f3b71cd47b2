// desktop/base/background_queue_processor.h - BackgroundQueueProcessor, worker threads that run the tasks of one queue.
//
// Each worker pops a task, runs it and releases it, and sleeps while the
// queue is empty. A listener on the queue wakes one sleeper per added task.
//
// Locks: the listener runs inside the queue's push, under the queue's mutex,
// and takes the processor's mutex. So a worker never calls the queue while it
// holds the processor's mutex: it looks for work through pop alone, and the
// listener counts wake-ups under the processor's mutex; a worker that read
// the count before a pop that found nothing sleeps only while the count is
// unchanged, so a task pushed in between is never missed.
#pragma once

#include "desktop/base/callback_base.h"
#include "desktop/base/callback_list.h"
#include "desktop/base/method_callback.h"
#include "desktop/base/queue_interface.h"
#include "desktop/base/task.h"
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class BackgroundQueueProcessor {
 public:
  explicit BackgroundQueueProcessor(tasks::QueueInterface<tasks::Task>& queue);
  BackgroundQueueProcessor(const BackgroundQueueProcessor&) = delete;
  BackgroundQueueProcessor& operator=(const BackgroundQueueProcessor&) = delete;
  ~BackgroundQueueProcessor();

  // Starts threadCount workers; tasks queued before are taken at once.
  void start(int threadCount);
  // Waits for every worker to finish its task; tasks still queued stay there.
  // Does nothing when not running.
  void stop();
  bool isRunning() const { return running; }

  // Run by each worker at its start and at its end (per-thread resources).
  tasks::CallbackList<tasks::CallbackBaseNoArg>& threadStartCallbacks() { return startCallbacks; }
  tasks::CallbackList<tasks::CallbackBaseNoArg>& threadEndCallbacks() { return endCallbacks; }

 private:
  using Listener = tasks::MethodCallbackA<tasks::CallbackBaseArg<tasks::Task*>, BackgroundQueueProcessor, tasks::Task*>;

  void threadMain();
  void wakeOne(tasks::Task* added);
  // The workers share the two lists; one runs them at a time.
  void runThreadCallbacks(tasks::CallbackList<tasks::CallbackBaseNoArg>& list);

  tasks::QueueInterface<tasks::Task>& queue;
  std::vector<std::thread> threads;
  std::mutex mutex;  // quit and wakeups
  std::condition_variable wake;
  bool quit = false;
  uint64_t wakeups = 0;
  bool running = false;
  Listener* listener = nullptr;
  std::mutex callbackMutex;
  tasks::CallbackList<tasks::CallbackBaseNoArg> startCallbacks, endCallbacks;
};
