// sim/coop/redirecting_logger.cpp - RedirectingLogger, hands the messages of one thread to another logger stack.
#include "sim/coop/redirecting_logger.h"

#include "foundation/log/logger_stack.h"

RedirectingLogger::RedirectingLogger(LoggerStack* target) : LoggerBase(LOGGER_ENABLE), target(target) {}

void RedirectingLogger::handle(const char* object, const char* method, int level, const char* text) {
  if (target) target->send(target->size() - 1, object, method, level, text);
}
