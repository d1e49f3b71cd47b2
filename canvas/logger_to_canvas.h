// canvas/logger_to_canvas.h - LoggerToCanvas, a message window that shows every log line of its thread.
#pragma once

#include "canvas/canvas_messages.h"
#include "foundation/log/logger_base.h"

class LoggerToCanvas : public CanvasMessages, public LoggerBase {
 public:
  explicit LoggerToCanvas(int options = LOGGER_PASSTHROUGH | LOGGER_ENABLE) : LoggerBase(options) {}
  // The logger leaves its stack before the window's lines go.
  ~LoggerToCanvas() override { disable(); }

  void handleSingleLine(const char* object, const char* method, int level, const char* line) override;
};
