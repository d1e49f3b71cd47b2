// cli/logger_to_event_source.cpp - LoggerToEventSource, turns every log message of the main thread into a Msg event.
#include "cli/logger_to_event_source.h"

#include "sim/events/event_payloads.h"

LoggerToEventSource::LoggerToEventSource() : LoggerBase(LOGGER_ENABLE), source(MsgPayload::getParamTable()) {}

void LoggerToEventSource::handle(const char* object, const char* method, int level, const char* text) {
  if (!source.hasLinks()) return;
  MsgPayload::send(source, object, method, level, text);
}
