// tests/line_client.h - a TCP client of the zylos server on 127.0.0.1, and a server process run in the background.
//
// Every wait is bounded: it ends when what it waits for arrived or after its
// time-out, whichever comes first.
#pragma once

#include "tests/program_runner.h"
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A port nobody listens on right now (the kernel's pick for a loopback socket).
inline int freeLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof where;
  int port = -1;
  if (fd >= 0 && bind(fd, (sockaddr*)&where, sizeof where) == 0 && getsockname(fd, (sockaddr*)&where, &length) == 0)
    port = ntohs(where.sin_port);
  if (fd >= 0) close(fd);
  return port;
}

class LineClient {
 public:
  LineClient() = default;
  ~LineClient() { disconnect(); }
  LineClient(const LineClient&) = delete;
  LineClient& operator=(const LineClient&) = delete;

  // receiveBuffer > 0 shrinks the socket's receive buffer first (a slow reader).
  bool connectTo(int port, int receiveBuffer = 0) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    if (receiveBuffer > 0) setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons((uint16_t)port);
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return connect(fd, (sockaddr*)&where, sizeof where) == 0;
  }
  void disconnect() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  bool sendText(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
      ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += (size_t)n;
    }
    return true;
  }
  // Receives until `lines` more line feeds arrived, the peer closed, or the time-out.
  std::string readLines(int lines, int timeoutMs = 30000) {
    std::string text;
    int seen = 0;
    while (seen < lines && receiveSome(text, timeoutMs))
      for (size_t i = text.size() - lastChunk; i < text.size(); i++) seen += text[i] == '\n';
    return text;
  }
  // Appends to text until it ends with `ending` (true), the peer closed, or the time-out.
  bool readUntilEnding(std::string& text, const std::string& ending, int timeoutMs = 30000) {
    auto endsRight = [&] { return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0; };
    while (!endsRight() && receiveSome(text, timeoutMs)) {
    }
    return endsRight();
  }
  // Receives until the peer closed (true) or the time-out (false); what arrived goes to text.
  bool readUntilClosed(std::string& text, int timeoutMs = 30000) {
    while (receiveSome(text, timeoutMs)) {
    }
    return closed;
  }
  // True when a byte is ready to read now (nothing waits for it).
  bool hasPendingInput() {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
  }
  bool peerClosed() const { return closed; }

  int fd = -1;

 private:
  // One receive, waiting up to the time-out; false on close, error or time-out.
  bool receiveSome(std::string& text, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[65536];
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) {
      closed = true;
      return false;
    }
    text.append(buffer, (size_t)n);
    lastChunk = (size_t)n;
    return true;
  }
  size_t lastChunk = 0;
  bool closed = false;
};

// The program run in the background; killed by the destructor when still running.
class BackgroundProgram {
 public:
  explicit BackgroundProgram(ProgramRun run) : out(run.outputDir + "/stdout.txt"), err(run.outputDir + "/stderr.txt") {
    std::vector<char*> argv;
    for (std::string& a : run.argv) argv.push_back(a.data());
    argv.push_back(nullptr);
    fflush(stdout);
    pid = fork();
    if (pid == 0) {
      int fdIn = open(run.input.c_str(), O_RDONLY), fdOut = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
          fdErr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(fdIn, 0);
      dup2(fdOut, 1);
      dup2(fdErr, 2);
      setenv("HOME", run.home.c_str(), 1);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~BackgroundProgram() {
    if (pid > 0 && status == NOT_ENDED) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  // Waits until standard output holds the text `times` times; false when the
  // program ended first or on time-out.
  bool waitForOutput(const std::string& text, size_t times = 1, int timeoutMs = 60000) {
    for (auto end = deadline(timeoutMs); std::chrono::steady_clock::now() < end;) {
      if (occurrences(text) >= times) return true;
      if (ended()) return occurrences(text) >= times;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // The exit status (128 + the signal for one that a signal ended), or -1
  // when it has not ended within the time-out.
  int waitForExit(int timeoutMs = 60000) {
    for (auto end = deadline(timeoutMs); std::chrono::steady_clock::now() < end;) {
      if (ended()) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
  }
  std::string stdoutText() const { return readWholeFile(out); }
  size_t occurrences(const std::string& text) const {
    std::string all = stdoutText();
    size_t n = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) n++;
    return n;
  }
  std::string stderrText() const { return readWholeFile(err); }
  void sendSignal(int signal) {
    if (pid > 0 && !ended()) kill(pid, signal);
  }

 private:
  static constexpr int NOT_ENDED = -2;
  static std::chrono::steady_clock::time_point deadline(int ms) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  }
  bool ended() {
    if (status != NOT_ENDED) return true;
    int raw = 0;
    if (pid <= 0 || waitpid(pid, &raw, WNOHANG) != pid) return pid <= 0;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
    return true;
  }

  std::string out, err;
  pid_t pid = -1;
  int status = NOT_ENDED;
};
