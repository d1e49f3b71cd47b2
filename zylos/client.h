// zylos/client.h - Client, one connection of the line server: its socket and the writing of its output lines.
//
// Input bytes are cut into lines in `input`; each complete line of `output`
// goes out as its bytes and one "\n". Writing never blocks: what the socket
// does not take stays queued and the server retries once the socket can take
// more. A client past one of its caps is marked dead with a log line, so one
// peer cannot make the server hold unbounded memory.
#pragma once

#include "cli/cli_base.h"
#include "foundation/text/sstring.h"

class Server;

class Client : public virtual CLIBase {
 public:
  // An input line longer than this (still without its "\n"), or more input
  // waiting than this, drops the client.
  static constexpr long long MAX_INPUT_BYTES = 4LL << 20;
  // More output waiting than this (a peer that does not read) drops the client.
  static constexpr long long MAX_OUTPUT_BYTES = 32LL << 20;

  // fd -1: a client without a connection (nothing is read or written).
  Client(Server* owner, int fd);
  // Shuts the socket down and closes it.
  ~Client() override;

  // Reads what the socket has into the input queue; end of stream ends the
  // input (endInput), an error other than EAGAIN marks the client dead.
  void readInput();
  // The peer sent its last byte: a last line without its "\n" becomes
  // complete, as at the console, and the client closes once it ran.
  void endInput();
  // Writes complete output lines until the socket would block (writeBlocked)
  // or fails (dead).
  void writePending();
  void tryWrite() {
    if (!writeBlocked)
      writePending();
  }
  // Runs the complete input lines, then writes.
  void process();
  // Marks the client dead, with a log line, when a queue is past its cap; false then.
  bool checkLimits();

  Server* owner;
  SString peerAddress;
  int fd;
  int writtenBytes = 0;  // of the current line, or of its "\n"
  bool writeBlocked = false;
  bool newlinePending = false;  // the current line's text is out, its "\n" comes next
  bool dead = false;
  bool inputEnded = false;  // the peer is done sending: dead once the pass ran its lines
  bool busy = false;  // its commands are running: a pause of theirs neither reads nor closes it
};
