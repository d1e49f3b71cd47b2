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
  // Inline: every script run asks for it, and the answer is two loads.
  static LoggerStack* get() {
    if (installedStack) return installedStack;
    return ownStack ? ownStack : createOwnStack();
  }
  // Installs stack (or null, which goes back to the thread's own stack) for the
  // calling thread; the previous stack is neither freed nor detached.
  static void set(LoggerStack* stack);

 private:
  struct OwnStackReaper;  // frees the own stack as the thread ends
  static thread_local OwnStackReaper reaper;
  static LoggerStack* createOwnStack();
  // Plain pointers, constant-initialized so that reading one needs no call:
  // they stay usable after the thread's clean-up has run, so a log call made
  // later (from a static destructor at exit, say) just starts a new stack.
  static constinit thread_local LoggerStack* installedStack;
  static constinit thread_local LoggerStack* ownStack;
};
