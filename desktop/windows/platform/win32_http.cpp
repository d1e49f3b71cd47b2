// desktop/windows/platform/win32_http.cpp - WinHTTP handles over one libcurl easy transfer per request.
#include "desktop/windows/platform/win32_http.h"

#include "desktop/windows/platform/win32_error.h"
#include "desktop/windows/platform/win32_text.h"
#include <curl/curl.h>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace win32 {

namespace {

// WinHTTP's own defaults: 60 s to connect, 30 s without data fails the transfer.
constexpr long kConnectTimeoutSeconds = 60;
constexpr long kStallSeconds = 30;
constexpr long kMaxRedirects = 10;
constexpr uint32_t kChunk = 8192;  // what one WinHttpQueryDataAvailable announces at most

struct Handle {
  enum Kind { SESSION, CONNECTION, REQUEST } kind;
  explicit Handle(Kind k) : kind(k) {}
};

struct Session : Handle {
  Session() : Handle(SESSION) {}
  std::string userAgent;
};

struct Connection : Handle {
  Connection() : Handle(CONNECTION) {}
  std::string userAgent, host;
  uint16_t port = 0;
};

struct Request : Handle {
  Request() : Handle(REQUEST) {}
  std::string url, verb, userAgent;
  std::vector<char> body;
  bool sent = false, received = false;
  long status = 0;
  std::vector<char> response;
  size_t readAt = 0;
};

// Live handles, so that a stale or foreign one is refused instead of used.
std::mutex handlesLock;
std::set<Handle*> liveHandles;

HINTERNET keep(Handle* h) {
  std::lock_guard<std::mutex> guard(handlesLock);
  liveHandles.insert(h);
  return h;
}

template <class T>
T* live(HINTERNET h, Handle::Kind kind) {
  std::lock_guard<std::mutex> guard(handlesLock);
  auto* handle = static_cast<Handle*>(h);
  if (!liveHandles.count(handle) || handle->kind != kind) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<T*>(handle);
}

size_t length16(const char16_t* s) {
  size_t n = 0;
  while (s[n]) n++;
  return n;
}

bool startsWithNoCase(std::u16string_view text, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; i++) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != static_cast<char16_t>(prefix[i])) return false;
  }
  return true;
}

// Fills an asked-for component with a pointer into the URL.
void give(char16_t*& pointer, uint32_t& length, const char16_t* url, size_t begin, size_t end) {
  if (pointer || length == 0) return;
  pointer = const_cast<char16_t*>(url + begin);
  length = static_cast<uint32_t>(end - begin);
}

size_t collect(char* data, size_t size, size_t count, void* userData) {
  auto* request = static_cast<Request*>(userData);
  size_t n = size * count;
  try {
    request->response.insert(request->response.end(), data, data + n);
  } catch (const std::bad_alloc&) {
    return 0;  // ends the transfer with an error, never throws through libcurl
  }
  return n;
}

unsigned errorOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_CONNECT: return ERROR_WINHTTP_CANNOT_CONNECT;
    case CURLE_COULDNT_RESOLVE_HOST: return ERROR_WINHTTP_NAME_NOT_RESOLVED;
    case CURLE_OPERATION_TIMEDOUT: return ERROR_WINHTTP_TIMEOUT;
    case CURLE_URL_MALFORMAT: return ERROR_WINHTTP_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL: return ERROR_WINHTTP_UNRECOGNIZED_SCHEME;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION: return ERROR_WINHTTP_SECURE_FAILURE;
    default: return ERROR_WINHTTP_CONNECTION_ERROR;
  }
}

// The whole transfer; the status and body stay on the request.
bool perform(Request& r) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) {
    SetLastError(ERROR_WINHTTP_CONNECTION_ERROR);
    return false;
  }
  // WinHTTP sends no Accept and no Content-Type unless asked; curl would add both, and wait for "100 Continue".
  curl_slist* headers = curl_slist_append(nullptr, "Accept:");
  curl_slist* more = headers ? curl_slist_append(headers, "Content-Type:") : nullptr;
  curl_slist* all = more ? curl_slist_append(more, "Expect:") : nullptr;
  bool ok = all != nullptr;
  if (!ok) curl_slist_free_all(more ? more : headers);
  if (ok) {
    headers = all;
    const char* protocols = "http,https";
    ok = curl_easy_setopt(curl, CURLOPT_URL, r.url.c_str()) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_USERAGENT, r.userAgent.c_str()) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect) == CURLE_OK &&
         curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r) == CURLE_OK;
    if (ok && r.verb == "POST")
      ok = curl_easy_setopt(curl, CURLOPT_POST, 1L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_POSTFIELDS, r.body.data()) == CURLE_OK;
    else if (ok && r.verb != "GET")
      ok = curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, r.verb.c_str()) == CURLE_OK;
    CURLcode result = ok ? curl_easy_perform(curl) : CURLE_FAILED_INIT;
    if (result == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    else SetLastError(errorOf(result));
    ok = result == CURLE_OK;
    curl_slist_free_all(headers);
  } else {
    SetLastError(ERROR_WINHTTP_CONNECTION_ERROR);
  }
  curl_easy_cleanup(curl);
  return ok;
}

}  // namespace

bool WinHttpCrackUrl(const char16_t* url, uint32_t length, uint32_t, URL_COMPONENTS* c) {
  if (!url || !c) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  std::u16string_view text(url, length ? length : length16(url));
  size_t schemeEnd = text.find(u"://");
  if (schemeEnd == std::u16string_view::npos || schemeEnd == 0) {
    SetLastError(ERROR_WINHTTP_INVALID_URL);
    return false;
  }
  std::u16string_view scheme = text.substr(0, schemeEnd);
  bool https = scheme.size() == 5 && startsWithNoCase(scheme, "https");
  if (!https && !(scheme.size() == 4 && startsWithNoCase(scheme, "http"))) {
    SetLastError(ERROR_WINHTTP_UNRECOGNIZED_SCHEME);
    return false;
  }
  size_t authority = schemeEnd + 3;
  size_t pathStart = std::min(text.find_first_of(u"/?#", authority), text.size());
  size_t extraStart = std::min(text.find_first_of(u"?#", pathStart), text.size());
  size_t at = text.rfind(u'@', pathStart - 1);
  size_t hostStart = at != std::u16string_view::npos && at >= authority ? at + 1 : authority;
  size_t colon = text.find(u':', hostStart);
  size_t hostEnd = colon < pathStart ? colon : pathStart;
  uint16_t port = https ? 443 : 80;
  if (colon < pathStart) {
    unsigned value = 0;
    if (colon + 1 == pathStart) value = port;
    for (size_t i = colon + 1; i < pathStart; i++) {
      char16_t d = text[i];
      if (d < u'0' || d > u'9' || (value = value * 10 + static_cast<unsigned>(d - u'0')) > 65535) {
        SetLastError(ERROR_WINHTTP_INVALID_URL);
        return false;
      }
    }
    port = static_cast<uint16_t>(value);
  }
  if (hostEnd == hostStart) {
    SetLastError(ERROR_WINHTTP_INVALID_URL);
    return false;
  }
  c->nScheme = https ? INTERNET_SCHEME_HTTPS : INTERNET_SCHEME_HTTP;
  c->nPort = port;
  give(c->lpszScheme, c->dwSchemeLength, url, 0, schemeEnd);
  give(c->lpszHostName, c->dwHostNameLength, url, hostStart, hostEnd);
  if (hostStart != authority) {
    size_t userEnd = std::min(text.find(u':', authority), hostStart - 1);
    give(c->lpszUserName, c->dwUserNameLength, url, authority, userEnd);
    if (userEnd < hostStart - 1) give(c->lpszPassword, c->dwPasswordLength, url, userEnd + 1, hostStart - 1);
  }
  give(c->lpszUrlPath, c->dwUrlPathLength, url, pathStart, extraStart);
  give(c->lpszExtraInfo, c->dwExtraInfoLength, url, extraStart, text.size());
  return true;
}

HINTERNET WinHttpOpen(const char16_t* userAgent, unsigned, const char16_t*, const char16_t*, unsigned) {
  auto* s = new Session;
  if (userAgent) s->userAgent = wideToUtf8(userAgent);
  return keep(s);
}

HINTERNET WinHttpConnect(HINTERNET session, const char16_t* serverName, uint16_t port, unsigned) {
  auto* s = live<Session>(session, Handle::SESSION);
  if (!s) return nullptr;
  if (!serverName || !*serverName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* c = new Connection;
  c->userAgent = s->userAgent;
  c->host = wideToUtf8(serverName);
  c->port = port;
  return keep(c);
}

HINTERNET WinHttpOpenRequest(HINTERNET connection, const char16_t* verb, const char16_t* objectName,
                             const char16_t*, const char16_t*, const char16_t**, unsigned flags) {
  auto* c = live<Connection>(connection, Handle::CONNECTION);
  if (!c) return nullptr;
  std::string object = objectName ? wideToUtf8(objectName) : "";
  // Host and object name go to libcurl as one URL: nothing in them may split it differently.
  if (c->host.find_first_of("/?#@:[] \r\n") != std::string::npos ||
      object.find_first_of(" \r\n") != std::string::npos) {
    SetLastError(ERROR_WINHTTP_INVALID_URL);
    return nullptr;
  }
  auto* r = new Request;
  r->verb = verb && *verb ? wideToUtf8(verb) : "GET";
  r->userAgent = c->userAgent;
  r->url = std::string(flags & WINHTTP_FLAG_SECURE ? "https://" : "http://") + c->host + ":" +
           std::to_string(c->port) + (object.empty() || object[0] != '/' ? "/" : "") + object;
  return keep(r);
}

bool WinHttpSendRequest(HINTERNET request, const char16_t*, uint32_t, const void* optional, uint32_t optionalLength,
                        uint32_t, uintptr_t) {
  auto* r = live<Request>(request, Handle::REQUEST);
  if (!r) return false;
  if (r->sent) {
    SetLastError(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    return false;
  }
  if (optional && optionalLength) {
    const char* bytes = static_cast<const char*>(optional);
    r->body.assign(bytes, bytes + optionalLength);
  }
  r->sent = true;
  return true;
}

bool WinHttpReceiveResponse(HINTERNET request, void*) {
  auto* r = live<Request>(request, Handle::REQUEST);
  if (!r) return false;
  if (!r->sent || r->received) {
    SetLastError(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    return false;
  }
  r->received = true;
  return perform(*r);
}

bool WinHttpQueryHeaders(HINTERNET request, unsigned infoLevel, const char16_t*, void* buffer,
                         uint32_t* bufferLength, uint32_t*) {
  auto* r = live<Request>(request, Handle::REQUEST);
  if (!r) return false;
  if (infoLevel != (WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER) || !buffer || !bufferLength ||
      *bufferLength < sizeof(uint32_t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (!r->received || r->status == 0) {
    SetLastError(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    return false;
  }
  uint32_t status = static_cast<uint32_t>(r->status);
  std::memcpy(buffer, &status, sizeof status);
  *bufferLength = sizeof status;
  return true;
}

bool WinHttpQueryDataAvailable(HINTERNET request, uint32_t* available) {
  auto* r = live<Request>(request, Handle::REQUEST);
  if (!r) return false;
  if (!r->received || r->status == 0) {
    SetLastError(ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    return false;
  }
  if (available) *available = static_cast<uint32_t>(std::min<size_t>(r->response.size() - r->readAt, kChunk));
  return true;
}

bool WinHttpReadData(HINTERNET request, void* buffer, uint32_t toRead, uint32_t* read) {
  auto* r = live<Request>(request, Handle::REQUEST);
  if (!r) return false;
  if (!r->received || r->status == 0 || (!buffer && toRead)) {
    SetLastError(r->received ? ERROR_INVALID_PARAMETER : ERROR_WINHTTP_INCORRECT_HANDLE_STATE);
    return false;
  }
  size_t n = std::min<size_t>(r->response.size() - r->readAt, toRead);
  if (n) std::memcpy(buffer, r->response.data() + r->readAt, n);
  r->readAt += n;
  if (read) *read = static_cast<uint32_t>(n);
  return true;
}

bool WinHttpCloseHandle(HINTERNET handle) {
  auto* h = static_cast<Handle*>(handle);
  {
    std::lock_guard<std::mutex> guard(handlesLock);
    if (!liveHandles.erase(h)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
  }
  switch (h->kind) {
    case Handle::SESSION: delete static_cast<Session*>(h); break;
    case Handle::CONNECTION: delete static_cast<Connection*>(h); break;
    case Handle::REQUEST: delete static_cast<Request*>(h); break;
  }
  return true;
}

}  // namespace win32
