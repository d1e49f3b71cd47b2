// tests/script/loopback_http_server.h - a tiny HTTP responder on 127.0.0.1 for tests of HTTP clients.
//
// Listens on a fresh port chosen by the system and answers one request per
// connection, on its own thread, until destroyed:
//   /hello     200 "hello, world"
//   /binary    200 with the bytes 'a', 0, 'b'
//   /echo      200 with the request body
//   /missing   404
//   /redirect  302 to redirectTarget ("/hello" unless a test changes it)
//   /loop      302 to /loop, for ever
// Every request is kept for the test to inspect.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
 public:
  struct Request {
    std::string method;
    std::string target;
    std::string headers;  // the header lines as received
    std::string body;
  };

  LoopbackHttpServer() {
    // The test talks to 127.0.0.1 only: never through a proxy of the environment.
    setenv("no_proxy", "*", 1);
    setenv("NO_PROXY", "*", 1);
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe(stopPipe) != 0)
      return;
    portNumber = ntohs(address.sin_port);
    worker = std::thread([this] { serve(); });
  }

  ~LoopbackHttpServer() {
    if (worker.joinable()) {
      char stop = 1;
      if (write(stopPipe[1], &stop, 1) == 1) worker.join();
      else worker.detach();
    }
    if (listener >= 0) close(listener);
    for (int fd : stopPipe)
      if (fd >= 0) close(fd);
  }

  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  bool started() const { return portNumber != 0; }
  int port() const { return portNumber; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(portNumber) + path; }

  std::vector<Request> requests() {
    std::lock_guard<std::mutex> guard(lock);
    return received;
  }
  void setRedirectTarget(const std::string& target) {
    std::lock_guard<std::mutex> guard(lock);
    redirectTarget = target;
  }

 private:
  void serve() {
    for (;;) {
      pollfd watched[2] = {{listener, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
      if (poll(watched, 2, -1) < 0) continue;
      if (watched[1].revents) return;
      int connection = accept(listener, nullptr, nullptr);
      if (connection < 0) continue;
      answer(connection);
      close(connection);
    }
  }

  static bool readMore(int fd, std::string& data) {
    char chunk[4096];
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    data.append(chunk, static_cast<size_t>(n));
    return true;
  }

  void answer(int fd) {
    std::string data;
    size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos)
      if (!readMore(fd, data)) return;
    Request request;
    size_t lineEnd = data.find("\r\n");
    std::string requestLine = data.substr(0, lineEnd);
    size_t space1 = requestLine.find(' ');
    size_t space2 = requestLine.find(' ', space1 + 1);
    request.method = requestLine.substr(0, space1);
    request.target = requestLine.substr(space1 + 1, space2 - space1 - 1);
    request.headers = data.substr(lineEnd + 2, headerEnd - lineEnd - 2);
    size_t bodyLength = 0;
    for (size_t at = 0; at < request.headers.size();) {
      size_t end = request.headers.find("\r\n", at);
      if (end == std::string::npos) end = request.headers.size();
      std::string line = request.headers.substr(at, end - at);
      if (strncasecmp(line.c_str(), "Content-Length:", 15) == 0) bodyLength = std::stoul(line.substr(15));
      at = end + 2;
    }
    size_t bodyStart = headerEnd + 4;
    while (data.size() < bodyStart + bodyLength)
      if (!readMore(fd, data)) return;
    request.body = data.substr(bodyStart, bodyLength);

    std::string status = "200 OK", location, body;
    {
      std::lock_guard<std::mutex> guard(lock);
      received.push_back(request);
      if (request.target == "/hello") body = "hello, world";
      else if (request.target == "/binary") body = std::string("a\0b", 3);
      else if (request.target == "/echo") body = request.body;
      else if (request.target == "/redirect") status = "302 Found", location = redirectTarget;
      else if (request.target == "/loop") status = "302 Found", location = "/loop";
      else status = "404 Not Found", body = "not here";
    }
    std::string response = "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n";
    if (!location.empty()) response += "Location: " + location + "\r\n";
    response += "\r\n" + body;
    for (size_t sent = 0; sent < response.size();) {
      ssize_t n = write(fd, response.data() + sent, response.size() - sent);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  int listener = -1;
  int stopPipe[2] = {-1, -1};
  int portNumber = 0;
  std::thread worker;
  std::mutex lock;
  std::vector<Request> received;
  std::string redirectTarget = "/hello";
};

// A port on 127.0.0.1 that is bound but never listens: connections to it are refused.
class RefusingPort {
 public:
  RefusingPort() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      portNumber = ntohs(address.sin_port);
  }
  ~RefusingPort() {
    if (fd >= 0) close(fd);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(portNumber) + path; }
  int port() const { return portNumber; }

 private:
  int fd = -1;
  int portNumber = 0;
};
