// desktop/base/task_queues.cpp - the process-wide queues and worker, built and destroyed together.
#include "desktop/base/task_queues.h"

namespace {

// Members go in reverse order: the processor, and so its threads, before either queue.
struct ProcessQueues {
  TaskQueueSync general;
  TaskQueueSync main;
  BackgroundQueueProcessor processor{general};
};

ProcessQueues& processQueues() {
  static ProcessQueues queues;
  return queues;
}

}  // namespace

TaskQueueSync& generalTaskQueue() { return processQueues().general; }

TaskQueueSync& mainThreadQueue() { return processQueues().main; }

BackgroundQueueProcessor& backgroundQueueProcessor() { return processQueues().processor; }

int runQueuedTasks(tasks::QueueInterface<tasks::Task>& queue) {
  if (queue.size() == 0) return 0;
  int count = 0;
  while (tasks::Task* task = queue.pop()) {
    task->call();
    task->decref();
    count++;
  }
  return count;
}
