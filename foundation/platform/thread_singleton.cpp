// foundation/platform/thread_singleton.cpp - per-thread LoggerStack storage.
#include "foundation/platform/thread_singleton.h"

#include "foundation/log/logger_stack.h"

constinit thread_local LoggerStack* ThreadSingleton::installedStack = nullptr;
constinit thread_local LoggerStack* ThreadSingleton::ownStack = nullptr;

struct ThreadSingleton::OwnStackReaper {
  bool armed = false;  // set on first use, which registers the destructor for this thread
  // For the main thread: at exit.
  ~OwnStackReaper() {
    LoggerStack* stack = ownStack;
    ownStack = nullptr;
    delete stack;
  }
};

thread_local ThreadSingleton::OwnStackReaper ThreadSingleton::reaper;

LoggerStack* ThreadSingleton::createOwnStack() {
  ownStack = new LoggerStack;
  reaper.armed = true;
  return ownStack;
}

void ThreadSingleton::set(LoggerStack* stack) { installedStack = stack; }
