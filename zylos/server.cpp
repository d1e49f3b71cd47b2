// zylos/server.cpp - Server, a single-threaded TCP line server: one loop accepts, reads, runs and writes.
#include "zylos/server.h"

#include "zylos/client.h"
#include "foundation/log/log.h"
#include "foundation/platform/clock.h"
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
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
  logFlush();
  printf("%s client @ 0x%" PRIxPTR "\n", what, (uintptr_t)client);
  fflush(stdout);
}

}  // namespace

Server::Server() { signal(SIGPIPE, SIG_IGN); }

Server::~Server() {
  destroyClients();
  close();
  if (spareFd != -1)
    ::close(spareFd);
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
  // A restarted server takes its port at once, while the connections of the
  // last run still linger in TIME_WAIT. Not SO_REUSEPORT: a second server on
  // the same port must fail, not share it.
  int reuse = 1;
  if (fd >= 0)
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  if (fd < 0 || bind(fd, (sockaddr*)&where, sizeof where) != 0 || ::listen(fd, SOMAXCONN) != 0) {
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
  if (!serve(hasWork() ? 0 : IDLE_WAIT_MS)) {
    printf("select error: %d\n", errno);
    fflush(stdout);
    running = false;
    return;
  }
  removeDeadClients();
  idle();
  // What the pass logged shows at once, also when standard output is a file.
  fflush(stdout);
}

void Server::servePaused() {
  // A failed poll is left to the loop's own pass.
  serve(0);
  fflush(stdout);
}

bool Server::serve(int waitMs) {
  double now = getWallTime();
  bool accepting = listenFd != -1 && now >= acceptAt;
  if (!accepting && acceptAt > now)
    waitMs = std::min(waitMs, (int)((acceptAt - now) * 1000) + 1);
  // Slot 0 is the listening socket (-1, which poll skips, while accepting
  // rests), slot i + 1 the client visiting[i]. A copy: a pause of a command
  // run below may accept clients.
  std::vector<Client*> visiting = clients;
  std::vector<pollfd> watched;
  watched.reserve(visiting.size() + 1);
  watched.push_back({accepting ? listenFd : -1, POLLIN, 0});
  for (Client* client : visiting) {
    // A busy client's input waits for its running command.
    short events = (short)((client->busy ? 0 : WATCH_INPUT) | (client->writeBlocked ? POLLOUT : 0));
    watched.push_back({client->dead || !events ? -1 : client->fd, events, 0});
  }
  int ready = poll(watched.data(), (nfds_t)watched.size(), waitMs);
  if (ready < 0 && errno != EINTR)
    return false;
  if (ready > 0 && (watched[0].revents & POLLIN))
    acceptClients();
  for (size_t i = 0; i < visiting.size(); i++) {
    Client* client = visiting[i];
    short events = ready > 0 ? watched[i + 1].revents : 0;
    if (client->busy) {
      // What its command printed so far goes out.
      if (events & POLLOUT)
        client->writeBlocked = false;
      if (client->checkLimits())
        client->tryWrite();
    } else if (!client->dead) {
      serveClient(client, events);
    }
  }
  return true;
}

void Server::serveClient(Client* client, short events) {
  if (events & CLIENT_FAILED) {
    client->dead = true;
    return;
  }
  if (!events)
    return;
  if (events & POLLOUT)
    client->writeBlocked = false;
  if (events & (POLLIN | POLLHUP)) {
    client->readInput();
    client->busy = true;
    client->processInput();
    client->busy = false;
  }
  if (client->checkLimits())
    client->tryWrite();
  if (client->quitRequested() || client->inputEnded)
    client->dead = true;
}

void Server::acceptClients() {
  for (;;) {
    if (spareFd == -1)
      spareFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (spareFd == -1) {
      restAccepting(errno);
      return;
    }
    sockaddr_in peer{};
    socklen_t peerLength = sizeof peer;
    int fd = accept4(listenFd, (sockaddr*)&peer, &peerLength, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      int reason = errno;
      if (reason == EMFILE || reason == ENFILE || reason == ENOBUFS || reason == ENOMEM)
        restAccepting(reason);
      else if (reason != EAGAIN && reason != EWOULDBLOCK && reason != EINTR && reason != ECONNABORTED)
        logPrintf("Server", "acceptClients", LOG_ERROR, "accept failed: %s", strerror(reason));
      return;
    }
    outOfDescriptors = false;
    // Replies go out line by line in small writes: without this each one
    // waits for the client's delayed acknowledgement (about 40 ms a round trip).
    int noDelay = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    ::close(spareFd);
    spareFd = -1;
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

void Server::restAccepting(int reason) {
  // The connection waits in the backlog; polling for it now would spin.
  if (!outOfDescriptors)
    logPrintf("Server", "acceptClients", LOG_ERROR, "out of descriptors (%s); new connections wait until a client leaves",
              strerror(reason));
  outOfDescriptors = true;
  acceptAt = getWallTime() + ACCEPT_PAUSE_SECONDS;
}

void Server::removeDeadClients() {
  size_t kept = 0;
  for (Client* client : clients) {
    if (client->dead && !client->busy) {
      printClientLine("kill", client);
      delete client;
    } else {
      clients[kept++] = client;
    }
  }
  if (kept == clients.size())
    return;
  clients.resize(kept);
  // Its descriptor is free again.
  acceptAt = 0;
  if (clients.empty() && endAfterLastClient)
    running = false;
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
  logFlush();
  printf("idle...\n");
  fflush(stdout);
}
