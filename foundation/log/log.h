// foundation/log/log.h - the one log call of every component, and the per-thread logger stacks.
//
// A message names the object (class) and method that speak, a level and a
// printf-style text. It is offered to the loggers of the calling thread's stack
// from the top down; a logger consumes it unless it passes it through. A
// message that no logger takes is dropped.
#pragma once

#include "foundation/log/logger_base.h"
#include "foundation/log/logger_stack.h"
#include "foundation/platform/thread_singleton.h"
#include <cstdarg>

enum {
  LOG_DEBUG = -1,
  LOG_INFO = 0,
  LOG_WARN = 1,
  LOG_ERROR = 2,
  LOG_CRITICAL = 3,
};

void logPrintf(const char* object, const char* method, int level, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void logPrintfV(const char* object, const char* method, int level, const char* format, va_list args)
    __attribute__((format(printf, 4, 0)));
// Delivers an already formatted text. Null texts read as "".
void logMessage(const char* object, const char* method, int level, const char* text);
// Called before a line is written to the console outside the log: the
// calling thread's loggers write out what they hold back (a count of folded
// repeats), so the console keeps the order in which things happened.
void logFlush();
// A printf replacement that writes into the log at information level.
void printToLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "[DEBUG] ", "", "[WARN] ", "[ERROR] ", "[CRITICAL] "; out-of-range levels act as debug / critical.
const char* logLevelPrefix(int level);
// Index 0..4 into a five-entry prefix table (debug .. critical), clamping out-of-range levels.
int logLevelIndex(int level);

// Whether console loggers colour their lines; 0 at load. Start-up sets it
// (standard output is a terminal, and no "-c") before creating the console
// logger, which reads it once, when it is built.
extern int colorConsole;
