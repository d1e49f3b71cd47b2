// desktop/gui/core/gui_call_queues.h - calling GUI callbacks at once, at the next redraw or after a delay in GUI time.
//
// Two FIFO queues: the next-redraw queue and the timed queue. The root runs
// them after drawing each frame (guiRunCalls), timed calls first. A queued
// call holds its own reference on the callback and its own copy of the
// argument. Queuing requests no redraw. GUI thread only; other threads go
// through the main-thread task queue.
#pragma once

#include "desktop/gui/core/gui_callback.h"

// Calls it when callback is set.
void guiCallNow(const GUICallbackRef& callback, const GUICallbackArg& arg);
// Queues the call for the next redraw when GUI time + delay does not pass
// GUI time (delay ≤ 0 or too small to count), else for GUI time + delay.
void guiCallLater(const GUICallbackRef& callback, const GUICallbackArg& arg, float delay);
inline void guiCallLater(const GUICallbackRef& callback) { guiCallLater(callback, GUICallbackArg(), 0); }
// At once when immediate, else at the next redraw.
void guiCallOrSchedule(const GUICallbackRef& callback, const GUICallbackArg& arg, bool immediate);
// Removes the first queued call with an equal callback and the same
// argument fields, searching the next-redraw queue first; answers whether one went.
bool guiCancelCall(const GUICallbackRef& callback, const GUICallbackArg& arg);
// Removes every queued call whose callback calls into object.
void guiCancelCalls(const void* object);
// Runs the timed calls that are due, then the next-redraw queue until it is
// empty, but for calls queued during the run whose callback (by equals) has
// already run in it: those wait for the next frame, so a callback that keeps
// queuing itself runs once a frame instead of stopping every frame.
void guiRunCalls();
// Drops every queued call without calling it (program end, tests).
void guiClearCalls();
// Calls waiting in the next-redraw and the timed queue.
int guiQueuedCallCount();
// Whether the next guiRunCalls at GUI time now would call something.
bool guiCallsDue(float now);
