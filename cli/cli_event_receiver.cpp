// cli/cli_event_receiver.cpp - CLIEventReceiver, the console's event receiver: event blocks go to the console output.
#include "cli/cli_event_receiver.h"

#include "cli/line_queue.h"

CLIEventReceiver::CLIEventReceiver(LineQueue& output) : output(output) { formatter = &netFormatter; }

void CLIEventReceiver::eventReceived(const SString& text, void*) { output.append(text.c_str(), text.len()); }
