// foundation/log/logger_base.cpp - LoggerBase: enabling, line splitting, passing down.
#include "foundation/log/logger_base.h"

#include "foundation/log/logger_stack.h"
#include "foundation/text/string_printf.h"
#include <cstdarg>
#include <cstring>
#include <string>

// Splits a message into lines for handleSingleLine, which subclasses override, and lets a logger
// send messages to the one below it in its stack. Construction may enable the logger, and
// destruction disables it.
LoggerBase::LoggerBase(int options) : options(options) {
  if (options & LOGGER_ENABLE) enable();
}

LoggerBase::~LoggerBase() { disable(); }

void LoggerBase::handle(const char* object, const char* method, int level, const char* text) {
  std::string line;
  const char* p = text;
  for (int k = 0;; k++) {
    const char* lf = strchr(p, '\n');
    const char* end = lf ? lf : p + strlen(p);
    // Drops the CR of a CR LF pair, so "a\r\nb" is handled as "a" and "...b".
    const char* lineEnd = (end > p && end[-1] == '\r') ? end - 1 : end;
    if (k == 0 && !*lineEnd) {
      handleSingleLine(object, method, level, text);  // a one-line text goes as it is
    } else {
      line.assign(k > 0 ? "..." : "");
      line.append(p, lineEnd - p);
      handleSingleLine(object, method, level, line.c_str());
    }
    // Read again after each line, so a handler that pauses the logger drops the remaining lines.
    if (options & LOGGER_PAUSED) return;
    if (!lf) return;
    p = lf + 1;
  }
}

// The default swallows the line; a subclass that wants it to travel further calls passDown.
void LoggerBase::handleSingleLine(const char*, const char*, int, const char*) {}

void LoggerBase::passDown(const char* object, const char* method, int level, const char* text) {
  if (!stack) return;
  int index = stack->find(this);
  // A negative index means this logger is not in the stack, and the message goes nowhere.
  if (index >= 0) stack->send(index - 1, object, method, level, text);
}

void LoggerBase::passDownPrintf(const char* object, const char* method, int level, const char* format, ...) {
  // Checked here as well to save formatting a text that passDown would drop.
  if (!stack) return;
  va_list args;
  va_start(args, format);
  std::string text = stringPrintfV(format, args);
  va_end(args);
  passDown(object, method, level, text.c_str());
}
