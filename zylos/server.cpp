// zylos/server.cpp - Server, a single-threaded TCP line server: one loop accepts, reads, runs and writes.
#include "zylos/server.h"

#include "zylos/client.h"
#include "foundation/log/log.h"
#include <arpa/inet.h>
#include <cerrno>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int IDLE_WAIT_MS = 1000;

// Readable input, urgent data and hang-ups; output readiness only for a
// client whose last write was blocked.
constexpr short WATCH_INPUT = POLLIN | POLLPRI;
constexpr short CLIENT_FAILED = POLLPRI | POLLERR | POLLNVAL;

void printClientLine(const char* what, const Client* client) {
  printf("%s client @ 0x%" PRIxPTR "\n", what, (uintptr_t)client);
  fflush(stdout);
}

}  // namespace

Server::Server() { signal(SIGPIPE, SIG_IGN); }

Server::~Server() {
  destroyClients();
  close();
}

void Server::destroyClients() {
  for (Client* client : clients)
    delete client;
  clients.clear();
}

int Server::listen(int newPort, const char* address) {
  if (newPort > 0)
    port = newPort;
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons((uint16_t)port);
  if (port > 65535 || inet_pton(AF_INET, address, &where.sin_addr) != 1) {
    errno = EINVAL;
    perror("server initialization failed");
    return -1;
  }
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0 || bind(fd, (sockaddr*)&where, sizeof where) != 0 || ::listen(fd, LISTEN_BACKLOG) != 0) {
    int reason = errno;
    if (fd >= 0)
      ::close(fd);
    errno = reason;
    perror("server initialization failed");
    return -1;
  }
  close();
  listenFd = fd;
  return 0;
}

void Server::close() {
  if (listenFd != -1) {
    ::close(listenFd);
    listenFd = -1;
  }
}

void Server::run() {
  running = true;
  while (running)
    step();
}

void Server::step() {
  // Slot 0 is the listening socket, slot i + 1 the client clients[i] as the pass began.
  std::vector<pollfd> watched;
  watched.reserve(clients.size() + 1);
  watched.push_back({listenFd, POLLIN, 0});
  for (Client* client : clients)
    watched.push_back({client->fd, (short)(WATCH_INPUT | (client->writeBlocked ? POLLOUT : 0)), 0});
  int ready = poll(watched.data(), (nfds_t)watched.size(), hasWork() ? 0 : IDLE_WAIT_MS);
  if (ready < 0 && errno != EINTR) {
    printf("select error: %d\n", errno);
    fflush(stdout);
    running = false;
    return;
  }
  // Every client is visited, so one marked dead elsewhere (a failed write of
  // an event) is closed in this pass too.
  size_t visited = ready > 0 ? watched.size() - 1 : 0;  // clients accepted now wait for the next pass
  if (ready > 0 && (watched[0].revents & POLLIN))
    acceptClients();
  size_t kept = 0;
  for (size_t i = 0; i < clients.size(); i++) {
    Client* client = clients[i];
    short events = i < visited ? watched[i + 1].revents : 0;
    if (events & CLIENT_FAILED) {
      client->dead = true;
    } else if (events) {
      if (events & POLLOUT)
        client->writeBlocked = false;
      if (events & (POLLIN | POLLHUP)) {
        client->readInput();
        client->processInput();
      }
      if (client->checkLimits())
        client->tryWrite();
      if (client->quitRequested())
        client->dead = true;
    }
    if (client->dead)
      killClient(client);
    else
      clients[kept++] = client;
  }
  bool removed = kept < clients.size();
  clients.resize(kept);
  if (removed && clients.empty() && endAfterLastClient)
    running = false;
  idle();
  // What the pass logged shows at once, also when standard output is a file.
  fflush(stdout);
}

void Server::acceptClients() {
  for (;;) {
    sockaddr_in peer{};
    socklen_t peerLength = sizeof peer;
    int fd = accept4(listenFd, (sockaddr*)&peer, &peerLength, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
        logPrintf("Server", "acceptClients", LOG_ERROR, "accept failed: %s", strerror(errno));
      return;
    }
    // Replies go out line by line in small writes: without this each one
    // waits for the client's delayed acknowledgement (about 40 ms a round trip).
    int noDelay = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    Client* client = newClient(fd);
    char address[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
    client->peerAddress = address;
    clients.push_back(client);
    printClientLine("new", client);
    if (client->checkLimits())
      client->tryWrite();
  }
}

void Server::killClient(Client* client) {
  printClientLine("kill", client);
  delete client;
}

void Server::broadcast(const char* text) {
  for (Client* client : clients) {
    client->output.flushPartialLine();
    client->output.appendLine(text);
    client->tryWrite();
  }
}

Client* Server::newClient(int fd) { return new Client(this, fd); }

void Server::idle() {
  printf("idle...\n");
  fflush(stdout);
}
