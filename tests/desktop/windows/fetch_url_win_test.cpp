// tests/desktop/windows/fetch_url_win_test.cpp - tests of the Windows edition's fetchURL against a responder on 127.0.0.1.
#include "script/fetch_url.h"

#include "foundation/value/ref_counted.h"
#include "tests/script/loopback_http_server.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

// The body of a fetch, or "<failed>"; the buffer is released.
std::string fetch(const std::string& url, const std::string* body = nullptr) {
  // A null body is sent as a null pointer and size 0, while an empty string gives a real pointer
  // with size 0. Both count as having no body.
  RefCounted* response = fetchURL(url.c_str(), body ? body->data() : nullptr, body ? body->size() : 0);
  if (!response) return "<failed>";
  // One reference means the caller is the only owner, so the decref below frees the buffer. The
  // bytes are copied out first, by range, which keeps zero bytes.
  EXPECT_EQ(response->getRefCount(), 1);
  std::string text(response->data.begin(), response->data.end());
  response->decref();
  return text;
}

// Accepts one connection and keeps its first byte: 0x16 opens a TLS handshake.
class FirstByteListener {
 public:
  // The port is left at 0 in the address, so the system picks a free one and getsockname reads it
  // back. If any step fails, portNumber stays 0 and no thread starts, which tests check through
  // port().
  FirstByteListener() {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 4) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    portNumber = ntohs(address.sin_port);
    // Accepting needs its own thread because fetch() blocks the test until the connection is
    // answered or closed.
    worker = std::thread([this] {
      int connection = accept(listener, nullptr, nullptr);
      if (connection < 0) return;
      unsigned char byte = 0;
      if (read(connection, &byte, 1) == 1) first = byte;
      close(connection);  // the client fails at once instead of waiting for an answer
    });
  }
  // The shutdown wakes a worker still waiting in accept, so the join can end. The socket is closed
  // last, when no thread uses it any more.
  ~FirstByteListener() {
    if (listener >= 0) shutdown(listener, SHUT_RDWR);
    if (worker.joinable()) worker.join();
    if (listener >= 0) close(listener);
  }
  int port() const { return portNumber; }
  // After the fetch: the byte the client sent first, -1 for none.
  int firstByte() {
    // Joining first means the worker has finished writing the byte, so it can be read without a
    // lock.
    if (worker.joinable()) worker.join();
    return first;
  }

 private:
  int listener = -1, portNumber = 0, first = -1;
  std::thread worker;
};

class FetchURLWin : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.started()); }
  LoopbackHttpServer server;
};

TEST_F(FetchURLWin, GetSendsTheUserAgentAndNoContentType) {
  EXPECT_EQ(fetch(server.url("/hello")), "hello, world");
  // The length is given because the body holds a zero byte; without it the string would end after
  // "a".
  EXPECT_EQ(fetch(server.url("/binary")), std::string("a\0b", 3));
  EXPECT_EQ(fetch(server.url("/redirect")), "hello, world");
  auto requests = server.requests();
  // Three fetches make four requests, since the redirected one asks twice.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/hello");
  // The added line end lets the search match the whole header line even when it is the last one.
  EXPECT_NE((requests[0].headers + "\r\n").find("User-Agent: WinHTTP Example/1.0\r\n"), std::string::npos) << requests[0].headers;
  EXPECT_EQ(requests[0].headers.find("Content-Type"), std::string::npos) << requests[0].headers;
  EXPECT_EQ(requests[3].target, "/hello") << "the redirect is followed";
}

TEST_F(FetchURLWin, PostSendsTheBodyAndAnEmptyRangeIsAGet) {
  const std::string body("x\0y~", 4), empty;
  EXPECT_EQ(fetch(server.url("/echo"), &body), body);
  EXPECT_EQ(fetch(server.url("/echo"), &empty), "") << "a response without a body is an empty buffer";
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].body, body);
  EXPECT_EQ(requests[0].headers.find("Content-Type"), std::string::npos) << requests[0].headers;
  EXPECT_EQ(requests[1].method, "GET");
  EXPECT_EQ(requests[1].body, "");
}

TEST_F(FetchURLWin, TheQueryStringIsRequestedWithThePath) {
  fetch(server.url("/echo?a=1&b=two#frag"));
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  // The fragment after '#' stays with the client and is not part of the request.
  EXPECT_EQ(requests[0].target, "/echo?a=1&b=two");
}

TEST_F(FetchURLWin, AnErrorStatusOrAClosedPortGivesNoResult) {
  RefusingPort refusing;
  ASSERT_NE(refusing.port(), 0);
  LogCapture log;
  EXPECT_EQ(fetch(server.url("/missing")), "<failed>");
  EXPECT_TRUE(log.has("Message", "printf", 0, "HTTP status 404")) << log.text();
  EXPECT_EQ(fetch(refusing.url("/hello")), "<failed>");
  EXPECT_TRUE(log.has("Message", "printf", 0, "Error 12029 has occurred.")) << log.text();
  // This one fails while the URL is being split, before any connection is tried.
  EXPECT_EQ(fetch("not a url"), "<failed>");
  EXPECT_TRUE(log.has("Message", "printf", 0, "in WinHttpCrackUrl")) << log.text();
}

TEST(FetchURLWinScheme, HttpsInAnyCaseSelectsTheSecureFlag) {
  const struct {
    const char* scheme;
    bool tls;
  } cases[] = {{"https", true}, {"HTTPS", true}, {"hTtPs", true}, {"http", false}, {"HTTP", false}};
  for (const auto& c : cases) {
    // A listener takes a single connection, so each scheme gets a new one.
    FirstByteListener listener;
    ASSERT_NE(listener.port(), 0);
    LogCapture quiet;
    // The listener never answers, so the fetch fails for every scheme; only the first byte sent
    // matters. Plain HTTP opens with the 'G' of GET.
    fetch(std::string(c.scheme) + "://127.0.0.1:" + std::to_string(listener.port()) + "/hello");
    EXPECT_EQ(listener.firstByte() == 0x16, c.tls) << c.scheme << " first byte " << listener.firstByte();
  }
}

}  // namespace
