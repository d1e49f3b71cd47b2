// cli/zylos_client.h - ZylosClient, a network connection with its own command-line interface.
//
// The connection (Client) and the interface share one CLIBase: the lines read
// from the socket run as command lines, and what the scripts print is written
// back, each line followed by "\n", with no prompt. Every client runs its own
// copy of the server's initialization script on the Simulator's VMachine, with
// its code under the Simulator's user code.
#pragma once

#include "cli/client.h"
#include "cli/command_line_interface.h"

class ZyloServer;

class ZylosClient : public Client, public CommandLineInterface {
 public:
  // fd -1: the local client, through which the program's own arguments run;
  // its output is for standard output, not a socket.
  ZylosClient(ZyloServer& server, int fd);
  ~ZylosClient() override;
};
