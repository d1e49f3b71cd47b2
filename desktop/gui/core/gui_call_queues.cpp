// desktop/gui/core/gui_call_queues.cpp - the next-redraw and the timed call queues.
#include "desktop/gui/core/gui_call_queues.h"

#include "desktop/gui/core/gui_time.h"
#include <list>

namespace {

struct GUIScheduledCall {
  GUICallbackRef callback;
  GUICallbackArg arg;
  float due = 0;
};

// A FIFO of calls and a counter of insertions and cancellations, so that a
// walk can tell whether a call it ran changed the queue under it.
struct CallQueue {
  std::list<GUIScheduledCall> calls;
  unsigned modifications = 0;

  void append(const GUICallbackRef& callback, const GUICallbackArg& arg, float due) {
    calls.push_back({callback, arg, due});
    modifications++;
  }
};

CallQueue& nextRedrawQueue() {
  static CallQueue queue;
  return queue;
}

CallQueue& timedQueue() {
  static CallQueue queue;
  return queue;
}

bool cancelFirst(CallQueue& queue, const GUICallbackRef& callback, const GUICallbackArg& arg) {
  for (auto it = queue.calls.begin(); it != queue.calls.end(); ++it) {
    if (it->callback->equals(callback.get()) && it->arg.sameAs(arg)) {
      queue.calls.erase(it);
      queue.modifications++;
      return true;
    }
  }
  return false;
}

void cancelTargets(CallQueue& queue, const void* object) {
  for (auto it = queue.calls.begin(); it != queue.calls.end();) {
    if (it->callback->targets(object)) {
      it = queue.calls.erase(it);
      queue.modifications++;
    } else {
      ++it;
    }
  }
}

void runTimed() {
  CallQueue& queue = timedQueue();
  float now = guiTime();
  auto it = queue.calls.begin();
  while (it != queue.calls.end()) {
    if (it->due > now) {
      ++it;
      continue;
    }
    auto next = std::next(it);
    GUICallbackRef callback = it->callback;
    GUICallbackArg arg = it->arg;
    queue.calls.erase(it);
    unsigned seen = queue.modifications;
    callback->call(arg);
    // The call may have queued or cancelled calls, the remembered one among them.
    it = queue.modifications != seen ? queue.calls.begin() : next;
  }
}

void runNextRedraw() {
  CallQueue& queue = nextRedrawQueue();
  while (!queue.calls.empty()) {
    GUICallbackRef callback = queue.calls.front().callback;
    GUICallbackArg arg = queue.calls.front().arg;
    queue.calls.pop_front();
    callback->call(arg);
  }
}

}  // namespace

void guiCallNow(const GUICallbackRef& callback, const GUICallbackArg& arg) {
  if (callback) callback->call(arg);
}

void guiCallLater(const GUICallbackRef& callback, const GUICallbackArg& arg, float delay) {
  if (!callback) return;
  float now = guiTime();
  float due = now + delay;
  if (now >= due) nextRedrawQueue().append(callback, arg, 0);
  else timedQueue().append(callback, arg, due);
}

void guiCallOrSchedule(const GUICallbackRef& callback, const GUICallbackArg& arg, bool immediate) {
  if (immediate) guiCallNow(callback, arg);
  else guiCallLater(callback, arg, 0);
}

bool guiCancelCall(const GUICallbackRef& callback, const GUICallbackArg& arg) {
  if (!callback) return false;
  return cancelFirst(nextRedrawQueue(), callback, arg) || cancelFirst(timedQueue(), callback, arg);
}

void guiCancelCalls(const void* object) {
  cancelTargets(nextRedrawQueue(), object);
  cancelTargets(timedQueue(), object);
}

void guiRunCalls() {
  runTimed();
  runNextRedraw();
}

void guiClearCalls() {
  // Moved out first: releasing an argument may destroy an object that cancels its calls.
  std::list<GUIScheduledCall> dropped;
  dropped.splice(dropped.end(), nextRedrawQueue().calls);
  dropped.splice(dropped.end(), timedQueue().calls);
}

int guiQueuedCallCount() { return int(nextRedrawQueue().calls.size() + timedQueue().calls.size()); }

bool guiCallsDue(float now) {
  if (!nextRedrawQueue().calls.empty()) return true;
  for (const GUIScheduledCall& call : timedQueue().calls)
    if (call.due <= now) return true;
  return false;
}
