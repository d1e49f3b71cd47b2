// desktop/windows/fetch_url_win.cpp - fetchURL of the Windows edition, one synchronous request through WinHTTP.
#include "script/fetch_url.h"

#include "desktop/windows/platform/win32_error.h"
#include "desktop/windows/platform/win32_http.h"
#include "desktop/windows/windows_paths.h"
#include "foundation/log/log.h"
#include "foundation/value/ref_counted.h"
#include <string>
#include <strings.h>
#include <vector>

using namespace win32;

namespace {

void report(const char* format, unsigned code) { logPrintf("Message", "printf", LOG_INFO, format, code); }

// True when the request is answered with a status of 200..299; a failure is logged.
bool answered(HINTERNET request, const char* body, size_t bodyLength) {
  if (!WinHttpSendRequest(request, nullptr, 0, body, static_cast<uint32_t>(bodyLength),
                          static_cast<uint32_t>(bodyLength), 0) ||
      !WinHttpReceiveResponse(request, nullptr)) {
    report("Error %d has occurred.", GetLastError());
    return false;
  }
  // An error page is no download: the caller sees a failure, as with the libcurl build.
  uint32_t status = 0, size = sizeof status;
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, nullptr, &status, &size,
                           nullptr) ||
      status < 200 || status > 299) {
    report("HTTP status %u.", status);
    return false;
  }
  return true;
}

void readBody(HINTERNET request, RefCounted& result) {
  uint32_t available = 0;
  do {
    if (!WinHttpQueryDataAvailable(request, &available)) {
      report("Error %u in WinHttpQueryDataAvailable.\n", GetLastError());
      available = 0;
    }
    std::vector<char> chunk(static_cast<size_t>(available) + 1, 0);
    uint32_t read = 0;
    if (!WinHttpReadData(request, chunk.data(), available, &read))
      report("Error %u in WinHttpReadData.\n", GetLastError());
    else if (read > 0)
      result.data.insert(result.data.end(), chunk.begin(), chunk.begin() + read);
  } while (available != 0);
}

}  // namespace

RefCounted* fetchURL(const char* url, const char* body, size_t bodyLength) {
  RefCounted* result = new RefCounted;
  std::string text = url ? url : "";
  std::u16string wideUrl = windows::widenAscii(text);
  URL_COMPONENTS parts;
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
  if (!WinHttpCrackUrl(wideUrl.c_str(), static_cast<uint32_t>(wideUrl.size()), 0, &parts))
    report("Error %u in WinHttpCrackUrl", GetLastError());
  std::u16string host = parts.lpszHostName ? std::u16string(parts.lpszHostName, parts.dwHostNameLength) : u"";
  // From the path to the end, so that the query string is requested too.
  std::u16string object = parts.lpszUrlPath ? std::u16string(parts.lpszUrlPath) : u"";
  bool post = body && bodyLength > 0;
  bool secure = text.size() >= 6 && strncasecmp(text.c_str(), "https:", 6) == 0;

  HINTERNET session = WinHttpOpen(u"WinHTTP Example/1.0", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, nullptr, nullptr, 0);
  HINTERNET connection = session ? WinHttpConnect(session, host.c_str(), parts.nPort, 0) : nullptr;
  HINTERNET request = connection ? WinHttpOpenRequest(connection, post ? u"POST" : u"GET", object.c_str(), nullptr,
                                                      nullptr, nullptr, secure ? WINHTTP_FLAG_SECURE : 0)
                                 : nullptr;
  bool ok = false;
  if (!request) report("Error %d has occurred.", GetLastError());
  else ok = answered(request, post ? body : nullptr, post ? bodyLength : 0);
  if (ok) readBody(request, *result);
  for (HINTERNET h : {request, connection, session})
    if (h) WinHttpCloseHandle(h);
  if (!ok) {
    result->decref();
    return nullptr;
  }
  return result;
}
