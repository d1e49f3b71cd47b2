// foundation/platform/thread_singleton.h - ThreadSingleton, the LoggerStack of each thread.
//
// A thread's own stack is created empty on its first access and destroyed when
// the thread ends (its loggers detached from the top down). A component may
// install a stack it owns instead; it must put back null before the thread
// ends, and such a stack is never freed here.
#pragma once

class LoggerStack;

class ThreadSingleton {
 public:
  // The calling thread's current stack: the installed one, else the thread's own.
  static LoggerStack* get();
  // Installs stack (or null, which goes back to the thread's own stack) for the
  // calling thread; the previous stack is neither freed nor detached.
  static void set(LoggerStack* stack);
};
