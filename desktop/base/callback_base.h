// desktop/base/callback_base.h - CallbackBaseNoArg and CallbackBaseArg, the counted callbacks of tasks and queues.
//
// The task machinery of the desktop (callbacks, tasks, queues) lives in
// namespace tasks: the core has a CallbackList of its own. Callbacks are
// RefCount objects whose count is atomic, because tasks and their callbacks
// pass between the worker and the main thread.
#pragma once

#include "foundation/value/ref_counted.h"

namespace tasks {

class CallbackBaseNoArg : public RefCount {
 public:
  virtual void call() {}
  // Whether other stands for the same call, so that a list can remove a
  // callback by an equal one; the base knows no equal but itself.
  virtual bool equals(const CallbackBaseNoArg* other) const {
    (void)other;
    return false;
  }
};

template <class A>
class CallbackBaseArg : public RefCount {
 public:
  using Argument = A;
  virtual void call(A argument) { (void)argument; }
  virtual bool equals(const CallbackBaseArg* other) const {
    (void)other;
    return false;
  }
};

}  // namespace tasks
