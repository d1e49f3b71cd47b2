// tests/script/fetch_url_test.cpp - tests of fetchURL, one synchronous HTTP(S) request through libcurl.
#include "script/fetch_url.h"

#include "foundation/value/ref_counted.h"
#include "tests/script/loopback_http_server.h"
#include "tests/foundation/temp_dir.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <thread>

namespace {

// The body of a fetch, or "<failed>"; the buffer is released.
std::string fetch(const std::string& url, const std::string* body = nullptr) {
  RefCounted* response = fetchURL(url.c_str(), body ? body->data() : nullptr, body ? body->size() : 0);
  if (!response) return "<failed>";
  EXPECT_EQ(response->getRefCount(), 1);
  std::string text(response->data.begin(), response->data.end());
  response->decref();
  return text;
}

class FetchURL : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.started()); }
  LoopbackHttpServer server;
};

TEST_F(FetchURL, GetReturnsTheWholeBody) {
  EXPECT_EQ(fetch(server.url("/hello")), "hello, world");
  EXPECT_EQ(fetch(server.url("/binary")), std::string("a\0b", 3));
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/hello");
  EXPECT_EQ(requests[0].body, "");
}

TEST_F(FetchURL, PostSendsExactlyTheBytesThenGetIsPlainAgain) {
  const std::string body("x\0y~", 4);
  EXPECT_EQ(fetch(server.url("/echo"), &body), body);
  const std::string empty;
  EXPECT_EQ(fetch(server.url("/echo"), &empty), "");
  EXPECT_EQ(fetch(server.url("/hello")), "hello, world");
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(requests[i].method, "POST");
    EXPECT_NE(requests[i].headers.find("Content-Type:application/octet-stream"), std::string::npos)
        << requests[i].headers;
  }
  EXPECT_EQ(requests[0].body, body);
  EXPECT_NE(requests[1].headers.find("Content-Length: 0"), std::string::npos);
  EXPECT_EQ(requests[2].method, "GET");
  EXPECT_EQ(requests[2].headers.find("Content-Type"), std::string::npos);
}

TEST_F(FetchURL, RedirectIsFollowed) {
  EXPECT_EQ(fetch(server.url("/redirect")), "hello, world");
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].target, "/hello");
}

TEST_F(FetchURL, FailuresGiveNullQuietly) {
  TempDir tmp;
  std::string secret = tmp.write("secret.txt", "secret");
  RefusingPort refusing;
  ASSERT_NE(refusing.port(), 0);
  LogCapture log;
  EXPECT_EQ(fetch(server.url("/missing")), "<failed>") << "HTTP error status";
  EXPECT_EQ(fetch(refusing.url("/hello")), "<failed>") << "closed port";
  EXPECT_EQ(fetch(server.url("/loop")), "<failed>") << "endless redirects";
  EXPECT_EQ(fetch("file://" + secret), "<failed>") << "local file";
  EXPECT_EQ(fetch("ftp://127.0.0.1:" + std::to_string(refusing.port()) + "/x"), "<failed>") << "other scheme";
  server.setRedirectTarget("file://" + secret);
  EXPECT_EQ(fetch(server.url("/redirect")), "<failed>") << "redirect to a local file";
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST_F(FetchURL, ThreadsTakeTurnsOnTheSharedHandle) {
  constexpr int kThreads = 4, kCalls = 5;
  std::vector<std::thread> threads;
  std::vector<int> good(kThreads, 0);
  for (int t = 0; t < kThreads; t++)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kCalls; i++) good[t] += fetch(server.url("/hello")) == "hello, world";
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; t++) EXPECT_EQ(good[t], kCalls);
  EXPECT_EQ(server.requests().size(), static_cast<size_t>(kThreads * kCalls));
}

}  // namespace
