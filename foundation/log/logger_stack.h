// foundation/log/logger_stack.h - LoggerStack, the ordered loggers of one thread.
#pragma once

#include "foundation/log/logger_base.h"
#include "foundation/platform/thread_singleton.h"
#include <vector>

// Index 0 is the bottom. The stack does not own its loggers; each attached
// logger points back to it. Destroying the stack detaches them all.
class LoggerStack {
 public:
  LoggerStack() = default;
  ~LoggerStack();
  LoggerStack(const LoggerStack&) = delete;
  LoggerStack& operator=(const LoggerStack&) = delete;

  // Puts the logger on top (taking it off any stack it was on) and returns its index.
  int add(LoggerBase* logger);
  // Puts a logger that is on no stack on top. Inline, as remove's first
  // case: every script run enables a logger and disables it again.
  void push(LoggerBase* logger) {
    logger->stack = this;
    loggers.push_back(logger);
  }
  // Removes the logger (add keeps each on a stack once); nothing when absent.
  // It mostly leaves from the top (a run's logger as the run ends).
  void remove(LoggerBase* logger) {
    if (!loggers.empty() && loggers.back() == logger) {
      logger->stack = nullptr;
      loggers.pop_back();
      return;
    }
    removeBelowTop(logger);
  }
  // Detaches the logger at index; the loggers above move down one place.
  void removeAt(int index);
  // Removes every logger, from the top down.
  void detachAll();
  // Index of the logger from the bottom, or -1.
  int find(const LoggerBase* logger) const;
  int size() const { return (int)loggers.size(); }
  LoggerBase* get(int index) const { return loggers[index]; }

  // Offers the message to the loggers from index `from` (clamped to the top)
  // down to 0. Paused loggers are skipped. The first logger without
  // LOGGER_PASSTHROUGH that handles the message consumes it: below it only
  // loggers with LOGGER_ALWAYS_RECEIVE see it.
  void send(int from, const char* object, const char* method, int level, const char* text);
  // Calls flush of every logger, from the top down.
  void flush();

 private:
  void removeBelowTop(LoggerBase* logger);

  std::vector<LoggerBase*> loggers;
};

inline void LoggerBase::enable() {
  if (!stack) ThreadSingleton::get()->push(this);
}

inline void LoggerBase::disable() {
  if (stack) stack->remove(this);
}
