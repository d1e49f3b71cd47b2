// canvas/logger_to_canvas.cpp - LoggerToCanvas, a message window that shows every log line of its thread.
#include "canvas/logger_to_canvas.h"

#include <algorithm>

#include "foundation/log/log.h"
#include "foundation/text/sstring.h"

void LoggerToCanvas::handleSingleLine(const char* object, const char* method, int level, const char* line) {
  level = std::clamp(level, -1, 3);
  SString text;
  text.sprintf("%s%s.%s: %s", logLevelPrefix(level), object ? object : "", method ? method : "", line ? line : "");
  addText(text.c_str());
}
