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
// A connection sees the warnings and errors of its own commands (compile
// errors among them) as lines, the way the console shows them.
//
// A connection's command lines run under Server.cmd_time_limit, also inside
// the scripts they call through native code (Simulator.eval, a callback), in
// the native loops that ask (a RowFormat row) and while they sleep; while one
// runs, the server serves its other clients from the pauses between the line's
// own statements and from its sleeps. A connection has no standard input:
// CLI.stdin is refused, as waiting on the server's own would stop everyone.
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
  // A line of a message logged while this connection's command runs: a warning's
  // or an error's joins the output in the console's form, unless the receiver
  // is linked to the server's Msg source (and so gets every message).
  void commandMessage(const char* object, const char* method, int level, const char* line);

 private:
  // The pause hook of a command (VMachine::PauseHook): its time limit, then
  // (serve) a pass of the server; false when the command is to stop.
  static bool pauseCommand(void* client, double seconds, bool serve);

  ZyloServer& server;
  NetEventFormatter netFormatter;
  RowFormat rowFormat;
  std::unique_ptr<ClassBrowser> browser;
};
