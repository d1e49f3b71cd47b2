// foundation/log/logger_stack.cpp - LoggerStack and message delivery.
#include "foundation/log/logger_stack.h"

#include "foundation/log/logger_base.h"
#include <algorithm>

// Keeps a thread's loggers in a vector ordered bottom to top and walks it from the top to deliver
// and to flush. Each removal clears the logger's back pointer along with its vector entry, so the
// two agree on whether it is enabled. Detaching works from the end, so no entry has to shift.
LoggerStack::~LoggerStack() { detachAll(); }

int LoggerStack::add(LoggerBase* logger) {
  if (logger->stack) logger->stack->remove(logger);
  push(logger);
  return size() - 1;
}

void LoggerStack::removeBelowTop(LoggerBase* logger) {
  int index = find(logger);
  if (index >= 0) removeAt(index);
}

void LoggerStack::removeAt(int index) {
  if (index < 0 || index >= size()) return;
  loggers[index]->stack = nullptr;
  loggers.erase(loggers.begin() + index);
}

void LoggerStack::detachAll() {
  while (!loggers.empty()) removeAt(size() - 1);
}

int LoggerStack::find(const LoggerBase* logger) const {
  auto it = std::find(loggers.begin(), loggers.end(), logger);
  return it == loggers.end() ? -1 : (int)(it - loggers.begin());
}

void LoggerStack::send(int from, const char* object, const char* method, int level, const char* text) {
  if (from >= size()) from = size() - 1;
  bool blocked = false;
  for (int i = from; i >= 0; --i) {
    LoggerBase* logger = loggers[i];
    if (logger->options & LOGGER_PAUSED) continue;
    if (blocked && !(logger->options & LOGGER_ALWAYS_RECEIVE)) continue;
    logger->handle(object, method, level, text);
    // Options are read after handle returns, so a handler may disable its own logger but must not
    // destroy it.
    if (!(logger->options & LOGGER_PASSTHROUGH)) blocked = true;
    // The handler may have disabled loggers below it or itself: go on below
    // its new place, so no logger is visited twice or skipped.
    if (i >= size() || loggers[i] != logger) {
      // With four loggers, if the one at 3 removes itself and the one at 1, i becomes min(3, 2) =
      // 2 and the loop continues at 1, which was 2 before.
      int moved = find(logger);
      i = moved >= 0 ? moved : std::min(i, size());
    }
  }
}

void LoggerStack::flush() {
  for (int i = size() - 1; i >= 0; --i) loggers[i]->flush();
}
