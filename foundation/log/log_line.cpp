// foundation/log/log_line.cpp - logLine.
#include "foundation/log/log_line.h"

#include "foundation/log/log.h"

// Joins label, names, text and ending into one line: level 1, "A", "b", "hi" gives "[WARN] A.b:
// hi".
SString logLine(int level, const char* object, const char* method, const char* text, const char* end,
                const char* const* labels) {
  SString line(labels ? labels[logLevelIndex(level)] : logLevelPrefix(level));
  line += object;
  line += '.';
  line += method;
  line += ": ";
  line += text;
  line += end;
  return line;
}
