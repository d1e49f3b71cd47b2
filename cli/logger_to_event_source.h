// cli/logger_to_event_source.h - LoggerToEventSource, turns every log message of the main thread into a Msg event.
//
// Attached at once and consuming: loggers put on the stack later (the
// standard output logger) sit above it and pass their messages down to it.
#pragma once

#include "foundation/log/logger_base.h"
#include "sim/events/event_source.h"

class LoggerToEventSource : public LoggerBase {
 public:
  LoggerToEventSource();
  void handle(const char* object, const char* method, int level, const char* text) override;
  EventSource& getSource() { return source; }

 private:
  EventSource source;
};
