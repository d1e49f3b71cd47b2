// desktop/gui/core/gui_call_queues.cpp - the next-redraw and the timed call queues.
#include "desktop/gui/core/gui_call_queues.h"

#include "desktop/gui/core/gui_time.h"
#include <cstdint>
#include <list>
#include <vector>

namespace {

struct GUIScheduledCall {
  GUICallbackRef callback;
  GUICallbackArg arg;
  float due = 0;
  uint64_t queuedInPass = 0;  // the guiRunCalls under way when it was queued; 0: none
};

// A FIFO of calls and a counter of insertions and cancellations, so that a
// walk can tell whether a call it ran changed the queue under it.
struct CallQueue {
  std::list<GUIScheduledCall> calls;
  unsigned modifications = 0;

  void append(const GUICallbackRef& callback, const GUICallbackArg& arg, float due, uint64_t pass) {
    calls.push_back({callback, arg, due, pass});
    modifications++;
  }
};

// One guiRunCalls: the callbacks it has run. A callback that runs and queues
// itself again (a timer re-armed at once, directly or through another call)
// would keep the next-redraw queue from ever emptying, so such a call waits
// for the next frame: every callback runs at most once a frame.
struct RunPass {
  uint64_t number = 0;  // 0 while no pass runs
  std::vector<GUICallbackRef> ran;

  bool heldBack(const GUIScheduledCall& call) const {
    if (call.queuedInPass != number) return false;
    for (const GUICallbackRef& r : ran)
      if (call.callback->equals(r.get())) return true;
    return false;
  }
};

RunPass& runPass() {
  static RunPass pass;
  return pass;
}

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

void runTimed(RunPass& pass) {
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
    pass.ran.push_back(callback);
    callback->call(arg);
    // The call may have queued or cancelled calls, the remembered one among them.
    it = queue.modifications != seen ? queue.calls.begin() : next;
  }
}

// Held-back calls stay in the queue, where cancelling still finds them.
void runNextRedraw(RunPass& pass) {
  CallQueue& queue = nextRedrawQueue();
  auto it = queue.calls.begin();
  while (it != queue.calls.end()) {
    if (pass.heldBack(*it)) {
      ++it;
      continue;
    }
    GUICallbackRef callback = it->callback;
    GUICallbackArg arg = it->arg;
    queue.calls.erase(it);
    pass.ran.push_back(callback);
    callback->call(arg);
    it = queue.calls.begin();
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
  const uint64_t pass = runPass().number;
  if (now >= due) nextRedrawQueue().append(callback, arg, 0, pass);
  else timedQueue().append(callback, arg, due, pass);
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
  RunPass& pass = runPass();
  // A call may run guiRunCalls again (a modal loop): that inner pass then counts as part of this one.
  if (pass.number != 0) {
    runTimed(pass);
    runNextRedraw(pass);
    return;
  }
  static uint64_t passes = 0;
  pass.number = ++passes;
  runTimed(pass);
  runNextRedraw(pass);
  pass.number = 0;
  pass.ran.clear();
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
