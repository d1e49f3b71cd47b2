// desktop/base/task_queues.h - the two process-wide task queues, the worker bound to the first, and the drain of the second.
//
// generalTaskQueue: slow work (downloads), run by the worker threads of
// backgroundQueueProcessor once the application starts them.
// mainThreadQueue: work handed back to the main thread, run there once per
// frame by runQueuedTasks.
//
// All three are made on first use and go at exit in one fixed order: the
// worker stops first, then the queues release the tasks left in them
// without running them.
#pragma once

#include "desktop/base/background_queue_processor.h"
#include "desktop/base/synchronized_queue.h"
#include "desktop/base/task.h"

using TaskQueueSync = tasks::SynchronizedQueue<tasks::Task, tasks::TaskQueue<tasks::Task>>;

TaskQueueSync& generalTaskQueue();
TaskQueueSync& mainThreadQueue();
BackgroundQueueProcessor& backgroundQueueProcessor();

// Pops and runs the queue's tasks on the calling thread, outside the queue's
// lock, until a pop finds none (tasks they queue run too); returns how many ran.
int runQueuedTasks(tasks::QueueInterface<tasks::Task>& queue);
