// zylos/server.h - Server, a single-threaded TCP line server: one loop accepts, reads, runs and writes.
//
// Every pass of step() waits in poll for the listening socket and the clients
// (up to a second, or not at all while hasWork() says so), accepts new
// connections, reads and processes the clients that have input, retries the
// output of blocked ones, closes the dead ones and finally calls idle().
// Constructing a server ignores SIGPIPE for the whole process: a peer that
// vanishes makes a write fail instead of ending the program.
//
// A client whose command runs long calls servePaused() now and then from
// inside it: a pass that does not wait, serves the others and writes the
// output of the busy ones, and neither closes clients nor calls idle(). Only
// the outermost pass closes the dead, so no pass loses a client it visits.
//
// A new client needs a descriptor besides its socket (its start reads
// net.ini), so the server holds a spare one, freed for each client as it is
// made. Out of descriptors (no spare, EMFILE, ENFILE), the server stops
// accepting for a while, logging once, and tries again at once when a client
// leaves; the connections wait in the backlog meanwhile.
#pragma once

#include "foundation/text/sstring.h"
#include <vector>

class Client;

class Server {
 public:
  static constexpr int DEFAULT_PORT = 9009;
  // Out of descriptors, the listening socket rests this long between tries.
  static constexpr double ACCEPT_PAUSE_SECONDS = 0.25;

  Server();
  // Destroys the remaining clients and closes the listening socket.
  virtual ~Server();
  // Destroys every client (without the kill lines); a derived server calls it
  // first when its clients use what it owns.
  void destroyClients();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // A positive port replaces the stored one. Listens on `address` (dotted
  // IPv4). Returns 0, or -1 after "server initialization failed: <reason>"
  // on standard error.
  int listen(int port, const char* address);
  // Passes until running is cleared.
  void run();
  // One pass of the loop.
  void step();
  // The pass a long command makes from inside it (of a client marked busy).
  void servePaused();
  void close();
  // A complete line for every client (closing each one's partial line first).
  void broadcast(const char* text);

  // A new client for an accepted socket.
  virtual Client* newClient(int fd);
  // The end of every pass.
  virtual void idle();
  // True: the loop polls without waiting, so idle() runs as often as it can.
  virtual bool hasWork() const { return false; }

  const std::vector<Client*>& getClients() const { return clients; }
  int getPort() const { return port; }

  bool running = false;
  bool endAfterLastClient = false;

 private:
  // Polls up to waitMs and serves what is ready; false when poll failed.
  bool serve(int waitMs);
  void serveClient(Client* client, short events);
  void acceptClients();
  // Accepting rests a while; reason: the errno that made it, logged once an episode.
  void restAccepting(int reason);
  // Destroys the dead clients (each after its kill line) but the busy ones.
  void removeDeadClients();

  int port = DEFAULT_PORT;
  int listenFd = -1;
  std::vector<Client*> clients;
  double acceptAt = 0;  // wall time before which accepting rests; 0: accepting
  bool outOfDescriptors = false;  // logged for this episode
  int spareFd = -1;  // closed for a new client's start, then taken again
};
