// sim/events/net_event_formatter.h - NetEventFormatter, the event block that network and console clients read.
//
// A block is the line "event " + path + id + " " + name, the line "file",
// the event object's text and the line "eof". The object text may carry any
// logged text, so its lines that read "eof" (or backslashes and "eof") get
// one more backslash in front (SString::quoteEof): no payload can end the
// block early or forge another one. Clients undo it with String.unquoteEof.
#pragma once

#include "sim/events/event_formatter.h"

class NetEventFormatter : public EventFormatter {
 public:
  void format(const Event& link, const SString& text, SString& output) override;
};
