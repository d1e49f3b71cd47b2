// canvas/logger_to_canvas.cpp - LoggerToCanvas, a message window that shows every log line of its thread.
#include "canvas/logger_to_canvas.h"

#include "foundation/log/log_line.h"

void LoggerToCanvas::handleSingleLine(const char* object, const char* method, int level, const char* line) {
  addText(logLine(level, object, method, line).c_str());
}
