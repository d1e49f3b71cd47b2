// cli/cli_event_receiver.h - CLIEventReceiver, the console's event receiver: event blocks go to the console output.
#pragma once

#include "sim/events/event_receiver.h"
#include "sim/events/net_event_formatter.h"

class LineQueue;

class CLIEventReceiver : public EventReceiver {
 public:
  // output: the console's output queue; it must outlive the receiver.
  explicit CLIEventReceiver(LineQueue& output);
  // Appends the event block to the output, cut into lines.
  void eventReceived(const SString& text, void* userData) override;

 private:
  NetEventFormatter netFormatter;
  LineQueue& output;
};
