// zylos/server.h - Server, a single-threaded TCP line server: one loop accepts, reads, runs and writes.
//
// Every pass of step() waits in poll for the listening socket and the clients
// (up to a second, or not at all while hasWork() says so), accepts new
// connections, reads and processes the clients that have input, retries the
// output of blocked ones, closes the dead ones and finally calls idle().
// Constructing a server ignores SIGPIPE for the whole process: a peer that
// vanishes makes a write fail instead of ending the program.
#pragma once

#include "foundation/text/sstring.h"
#include <vector>

class Client;

class Server {
 public:
  static constexpr int DEFAULT_PORT = 9009;
  static constexpr int LISTEN_BACKLOG = 5;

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
  void acceptClients();
  // Prints the kill line and destroys the client.
  void killClient(Client* client);

  int port = DEFAULT_PORT;
  int listenFd = -1;
  std::vector<Client*> clients;
};
