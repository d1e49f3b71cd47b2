// zylos/zylos_client.h - ZylosClient, a network connection with its own command-line interface and event receiver.
//
// The connection (Client) and the interface share one CLIBase: the lines read
// from the socket run as command lines, and what the scripts print is written
// back, each line followed by "\n", with no prompt. Every client runs its own
// copy of the server's initialization script on the Simulator's VMachine, with
// its code under the Simulator's user code, and has its own EventReceiver,
// RowFormat and ClassBrowser. The receiver starts with no links; events of the
// sources a script links it to arrive as event blocks between the lines.
//
// A connection's command lines run under Server.cmd_time_limit, and while one
// runs the server serves its other clients from the command's pauses.
#pragma once

#include "cli/class_browser.h"
#include "zylos/client.h"
#include "cli/command_line_interface.h"
#include "cli/row_format.h"
#include "sim/events/event_receiver.h"
#include "sim/events/net_event_formatter.h"
#include <memory>

class ZyloServer;

class ZylosClient : public Client, public CommandLineInterface, public EventReceiver {
 public:
  // fd -1: the local client, through which the program's own arguments run;
  // its output goes to standard output instead of a socket.
  ZylosClient(ZyloServer& server, int fd);
  ~ZylosClient() override;

  // The event block joins the output; a connection writes it at once.
  void eventReceived(const SString& text, void* userData) override;
  void processInput() override;

 private:
  // The pause hook of a command (VMachine::PauseHook): its time limit, then
  // a pass of the server; false when the command is to stop.
  static bool pauseCommand(void* client, double seconds);

  NetEventFormatter netFormatter;
  RowFormat rowFormat;
  std::unique_ptr<ClassBrowser> browser;
};
