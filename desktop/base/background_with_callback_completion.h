// desktop/base/background_with_callback_completion.h - a task whose work runs on a worker and whose completion runs where a queue is drained.
#pragma once

#include "desktop/base/queue_interface.h"
#include "desktop/base/task.h"

// Work is called as work(args) on the thread that runs the task; then the
// completion is queued on the delivery queue and called there with args.
// Completion is a counted CallbackBaseArg<Args&> (one reference held, may
// be null).
template <class Args, class Work, class Completion>
class BackgroundWithCallbackCompletion : public tasks::Task {
 public:
  BackgroundWithCallbackCompletion(const Args& a, Work w, Completion* c, tasks::QueueInterface<tasks::Task>& delivery)
      : args(a), work(w), completion(c), deliveryQueue(delivery) {
    if (completion) completion->incref();
  }
  ~BackgroundWithCallbackCompletion() override {
    if (completion) completion->decref();
  }

  void call() override { run(); }

  void run() {
    work(args);
    Delivery* delivery = new Delivery(this);
    deliveryQueue.add(delivery);
    delivery->decref();
  }

  // On the thread that drains the delivery queue.
  void deliver() {
    if (completion) completion->call(args);
  }

  Args args;

 private:
  // The second half. It holds a reference to the job, taken before it is
  // queued, so the job outlives the worker's run, and a delivery that is
  // dropped unrun (a queue going at exit) still frees the job.
  class Delivery : public tasks::Task {
   public:
    explicit Delivery(BackgroundWithCallbackCompletion* j) : job(j) { job->incref(); }
    ~Delivery() override { job->decref(); }
    void call() override { job->deliver(); }

   private:
    BackgroundWithCallbackCompletion* job;
  };

  Work work;
  Completion* completion;
  tasks::QueueInterface<tasks::Task>& deliveryQueue;
};
