// tests/desktop/windows/platform/win32_http_test.cpp - tests of the WinHTTP stand-in: URL cracking and handle states.
#include "desktop/windows/platform/win32_http.h"

#include "desktop/windows/platform/win32_error.h"
#include <gtest/gtest.h>
#include <string>

using namespace win32;

namespace {

std::u16string part(const char16_t* p, uint32_t n) { return p ? std::u16string(p, n) : u"<none>"; }

TEST(Win32Http, CrackUrlSplitsTheUrlIntoPointersIntoIt) {
  const struct {
    const char16_t* url;
    int scheme;
    const char16_t* host;
    uint16_t port;
    const char16_t* path;
    const char16_t* extra;
  } cases[] = {
      {u"http://example.org/a/b.txt", INTERNET_SCHEME_HTTP, u"example.org", 80, u"/a/b.txt", u""},
      {u"HTTPS://example.org", INTERNET_SCHEME_HTTPS, u"example.org", 443, u"", u""},
      {u"https://127.0.0.1:8443/x?y=1&z#f", INTERNET_SCHEME_HTTPS, u"127.0.0.1", 8443, u"/x", u"?y=1&z#f"},
      {u"http://user:pw@host:81?q", INTERNET_SCHEME_HTTP, u"host", 81, u"", u"?q"},
  };
  for (const auto& c : cases) {
    URL_COMPONENTS u;
    // A nonzero length beside a null pointer asks for that part, and the call replaces it with the
    // real length. The user name's length is not set, so its pointer must stay null even for the
    // address with "user:pw@".
    u.dwSchemeLength = u.dwHostNameLength = u.dwUrlPathLength = u.dwExtraInfoLength = 1;
    ASSERT_TRUE(WinHttpCrackUrl(c.url, 0, 0, &u)) << std::string(c.url, c.url + 8);
    EXPECT_EQ(u.nScheme, c.scheme);
    EXPECT_EQ(part(u.lpszHostName, u.dwHostNameLength), c.host);
    EXPECT_EQ(u.nPort, c.port);
    EXPECT_EQ(part(u.lpszUrlPath, u.dwUrlPathLength), c.path);
    // The extra part runs from the '?' to the end, fragment included: "/x?y=1&z#f" splits into
    // "/x" and "?y=1&z#f".
    EXPECT_EQ(part(u.lpszExtraInfo, u.dwExtraInfoLength), c.extra);
    EXPECT_EQ(u.lpszUserName, nullptr) << "not asked for";
  }
}

TEST(Win32Http, CrackUrlRefusesWhatIsNoHttpUrl) {
  // Port 99999 does not fit the 16-bit port field, whose highest value is 65535, and "8x" is not a
  // number. Only a well-formed address with another scheme gets the separate scheme error.
  const struct {
    const char16_t* url;
    unsigned error;
  } cases[] = {
      {u"example.org/a", ERROR_WINHTTP_INVALID_URL},
      {u"ftp://example.org/a", ERROR_WINHTTP_UNRECOGNIZED_SCHEME},
      {u"http://host:99999/", ERROR_WINHTTP_INVALID_URL},
      {u"http://host:8x/", ERROR_WINHTTP_INVALID_URL},
      {u"http:///path", ERROR_WINHTTP_INVALID_URL},
  };
  for (const auto& c : cases) {
    URL_COMPONENTS u;
    u.dwHostNameLength = 1;
    // Cleared for each case, since several expect the same code and a leftover one would pass for
    // a new one.
    SetLastError(0);
    EXPECT_FALSE(WinHttpCrackUrl(c.url, 0, 0, &u));
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(u.lpszHostName, nullptr);
  }
}

TEST(Win32Http, HandlesAreCheckedForKindStateAndLife) {
  HINTERNET session = WinHttpOpen(u"agent", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, nullptr, nullptr, 0);
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(WinHttpConnect(session, u"", 80, 0), nullptr) << "no host";
  // Connecting only makes a handle and contacts no host, so nothing has to listen on port 1.
  HINTERNET connection = WinHttpConnect(session, u"127.0.0.1", 1, 0);
  ASSERT_NE(connection, nullptr);
  // A live handle of the wrong kind: a request must be opened on a connection, not on a session.
  EXPECT_EQ(WinHttpOpenRequest(session, u"GET", u"/", nullptr, nullptr, nullptr, 0), nullptr) << "a session";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  HINTERNET request = WinHttpOpenRequest(connection, u"GET", u"/", nullptr, nullptr, nullptr, 0);
  ASSERT_NE(request, nullptr);
  uint32_t available = 0;
  EXPECT_FALSE(WinHttpQueryDataAvailable(request, &available)) << "before any response";
  EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
  EXPECT_FALSE(WinHttpReceiveResponse(request, nullptr)) << "not sent";
  // Closed from the innermost outwards, the request before the connection and session it was made
  // from.
  for (HINTERNET h : {request, connection, session}) EXPECT_TRUE(WinHttpCloseHandle(h));
  // The old handle value is passed again on purpose: a closed handle must be refused by both
  // closing and sending.
  EXPECT_FALSE(WinHttpCloseHandle(request)) << "closed twice";
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(WinHttpSendRequest(request, nullptr, 0, nullptr, 0, 0, 0)) << "a closed handle";
}

// Each host holds a character that would shift the parts of an address built from it: with
// "evil.org/x?" the path would land in the query, "a@b" would turn "a" into a user name, and "h:1"
// brings its own port. WinHttpConnect still gives a handle; the refusal comes when the request is
// opened.
TEST(Win32Http, AHostThatWouldChangeTheUrlIsRefused) {
  HINTERNET session = WinHttpOpen(u"agent", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, nullptr, nullptr, 0);
  for (const char16_t* host : {u"evil.org/x?", u"a@b", u"a b", u"h:1"}) {
    HINTERNET connection = WinHttpConnect(session, host, 80, 0);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(WinHttpOpenRequest(connection, u"GET", u"/", nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_WINHTTP_INVALID_URL);
    WinHttpCloseHandle(connection);
  }
  WinHttpCloseHandle(session);
}

}  // namespace
