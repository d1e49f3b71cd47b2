// zylos/client.cpp - Client, one connection of the line server: its socket and the writing of its output lines.
#include "zylos/client.h"

#include "foundation/log/log.h"
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// One loop thread serves every client, so one buffer does for all of them.
constexpr int READ_CHUNK = 1000;
char readBuffer[READ_CHUNK];
// What one pass reads of one client at most: the rest waits in the socket, so
// a fast sender neither starves the others nor piles up input here.
constexpr int READ_PER_PASS = 64 * READ_CHUNK;

}  // namespace

Client::Client(Server* owner, int fd) : owner(owner), fd(fd) {}

Client::~Client() {
  if (fd != -1) {
    shutdown(fd, SHUT_RDWR);
    ::close(fd);
  }
}

void Client::readInput() {
  if (fd == -1)
    return;
  for (int total = 0; total < READ_PER_PASS;) {
    ssize_t n = read(fd, readBuffer, READ_CHUNK);
    if (n > 0) {
      input.append(readBuffer, (int)n);
      total += (int)n;
    }
    if (n == 0)
      endInput();
    else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
      dead = true;
    if (n != READ_CHUNK || !checkLimits())
      return;
  }
}

void Client::endInput() {
  input.flushPartialLine();
  inputEnded = true;
}

void Client::writePending() {
  if (fd == -1)
    return;
  static const char newline = '\n';
  for (;;) {
    const char* bytes;
    int length;
    TextBuffer* line = nullptr;
    if (newlinePending) {
      bytes = &newline;
      length = 1;
    } else {
      line = output.firstLine();
      if (!line)
        return;
      bytes = line->data;
      length = line->used;
    }
    ssize_t n = 0;
    if (length > writtenBytes) {
      errno = 0;
      n = send(fd, bytes + writtenBytes, (size_t)(length - writtenBytes), MSG_NOSIGNAL);
      if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == 0)
          writeBlocked = true;
        else
          dead = true;
        return;
      }
    }
    if (writtenBytes + n < length) {
      writtenBytes += (int)n;
      writeBlocked = true;
      return;
    }
    writtenBytes = 0;
    writeBlocked = false;
    if (line) {
      delete output.popLine();
      newlinePending = true;
    } else {
      newlinePending = false;
    }
  }
}

void Client::process() {
  processInput();
  if (checkLimits())
    tryWrite();
}

bool Client::checkLimits() {
  if (dead)
    return false;
  long long waitingInput = input.completeBytes() + input.partialLine().used;
  long long waitingOutput = output.completeBytes() + output.partialLine().used;
  // Dead before the log line: the line may come back to this client as an event.
  if (waitingInput > MAX_INPUT_BYTES) {
    dead = true;
    logPrintf("Client", "readInput", LOG_ERROR, "client %s sent %lld bytes without them running (limit %lld); dropped",
              peerAddress.c_str(), waitingInput, MAX_INPUT_BYTES);
  } else if (waitingOutput > MAX_OUTPUT_BYTES) {
    dead = true;
    logPrintf("Client", "writePending", LOG_ERROR, "client %s has %lld bytes of output waiting (limit %lld); dropped",
              peerAddress.c_str(), waitingOutput, MAX_OUTPUT_BYTES);
  }
  return !dead;
}
