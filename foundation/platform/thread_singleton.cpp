// foundation/platform/thread_singleton.cpp - per-thread LoggerStack storage.
#include "foundation/platform/thread_singleton.h"

#include "foundation/log/logger_stack.h"

namespace {

// Plain pointers stay usable after the thread's clean-up has run, so a log call
// made later (from a static destructor at exit, say) just starts a new stack.
thread_local LoggerStack* installedStack = nullptr;
thread_local LoggerStack* ownStack = nullptr;

// Frees the thread's own stack when the thread ends (for the main thread: at exit).
struct OwnStackReaper {
  bool armed = false;
  ~OwnStackReaper() {
    LoggerStack* stack = ownStack;
    ownStack = nullptr;
    delete stack;
  }
};
thread_local OwnStackReaper reaper;

}  // namespace

LoggerStack* ThreadSingleton::get() {
  if (installedStack) return installedStack;
  if (!ownStack) {
    ownStack = new LoggerStack;
    reaper.armed = true;
  }
  return ownStack;
}

void ThreadSingleton::set(LoggerStack* stack) { installedStack = stack; }
