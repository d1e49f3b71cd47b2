// sim/events/event_formatter.h - EventFormatter, turns one event text into the form a receiver wants.
#pragma once

#include "foundation/text/sstring.h"

class Event;

class EventFormatter {
 public:
  virtual ~EventFormatter() = default;
  // Appends the formatted form of text, offered on link, to output (which starts empty).
  virtual void format(const Event& link, const SString& text, SString& output) = 0;
};
