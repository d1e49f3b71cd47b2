// sim/coop/redirecting_logger.h - RedirectingLogger, hands the messages of one thread to another logger stack.
//
// Put on top of a thread's stack while that thread works on behalf of a slave
// simulator (creating it, importing into it): the messages reach the slave's
// own loggers instead of the calling thread's. It consumes every message.
#pragma once

#include "foundation/log/logger_base.h"

class LoggerStack;

class RedirectingLogger : public LoggerBase {
 public:
  // Enabled on the calling thread's stack at once; detached when destroyed.
  explicit RedirectingLogger(LoggerStack* target);
  void handle(const char* object, const char* method, int level, const char* text) override;

 private:
  LoggerStack* target;  // not owned
};
