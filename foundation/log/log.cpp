// foundation/log/log.cpp - the log call.
#include "foundation/log/log.h"

#include "foundation/text/string_printf.h"
#include <string>

// Formats messages and hands them to the calling thread's logger stack. The printf-style calls
// meet in logPrintfV, which expands the text and passes it to logMessage; that starts at the top
// logger.
int colorConsole = 0;

void logPrintf(const char* object, const char* method, int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  logPrintfV(object, method, level, format, args);
  va_end(args);
}

void logPrintfV(const char* object, const char* method, int level, const char* format, va_list args) {
  std::string text = stringPrintfV(format, args);
  logMessage(object, method, level, text.c_str());
}

void logMessage(const char* object, const char* method, int level, const char* text) {
  LoggerStack* stack = ThreadSingleton::get();
  // The top logger has the highest index, and loggers pass messages on to lower ones.
  stack->send(stack->size() - 1, object ? object : "", method ? method : "", level, text ? text : "");
}

void logFlush() { ThreadSingleton::get()->flush(); }

void printToLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  logPrintfV("Message", "printf", LOG_INFO, format, args);
  va_end(args);
}

// LOG_DEBUG (-1) maps to 0 and LOG_CRITICAL (3) to 4; a level of 7 is clamped to 3 and also gives
// 4.
int logLevelIndex(int level) {
  if (level < LOG_DEBUG) level = LOG_DEBUG;
  if (level > LOG_CRITICAL) level = LOG_CRITICAL;
  return level - LOG_DEBUG;
}

const char* logLevelPrefix(int level) {
  static const char* const prefixes[] = {"[DEBUG] ", "", "[WARN] ", "[ERROR] ", "[CRITICAL] "};
  return prefixes[logLevelIndex(level)];
}
