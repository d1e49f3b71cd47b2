// sim/events/net_event_formatter.cpp - NetEventFormatter, the event block that network and console clients read.
#include "sim/events/net_event_formatter.h"

#include "sim/events/event.h"

void NetEventFormatter::format(const Event& link, const SString& text, SString& output) {
  SString payload = text;
  payload.quoteEof();
  output += "event ";
  output += link.path;
  output += link.id;
  output += " ";
  output += link.name;
  output += "\nfile\n";
  output += payload;
  output += "eof\n";
}
