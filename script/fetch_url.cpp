// script/fetch_url.cpp - fetchURL, one synchronous HTTP(S) request through libcurl.
#include "script/fetch_url.h"

#include "foundation/log/log.h"
#include "foundation/value/ref_counted.h"
#include "script/curl_library_internal.h"
#include <mutex>
#include <new>

namespace {

// A redirect loop would otherwise hold the calling script forever.
constexpr long kMaxRedirects = 20;
// A silent host must not hold the calling script (in the server: every client)
// forever; a transfer past these fails like any other.
constexpr long kConnectTimeoutSeconds = 15;
constexpr long kTransferTimeoutSeconds = 120;
// Scripts may name any URL; local files and other services stay out of reach.
constexpr const char* kAllowedProtocols = "http,https";

// The one transfer handle; connections stay open between calls through it.
class SharedHandle {
 public:
  ~SharedHandle() {
    if (handle) curl->easyCleanup(handle);
  }
  // Made on first use, and tried again after a failed attempt. Call under lock.
  CURL* get() {
    if (!curl) curl = CurlLibrary::get();
    if (curl && !handle) handle = curl->easyInit();
    return handle;
  }

  std::mutex lock;
  const CurlLibrary* curl = nullptr;  // set once the library is loaded

 private:
  CURL* handle = nullptr;
};

SharedHandle& sharedHandle() {
  static SharedHandle shared;
  return shared;
}

// Called from inside libcurl, so nothing may be thrown through it: a failed
// allocation answers a short count, which ends the transfer with an error.
size_t collect(char* data, size_t size, size_t count, void* userData) {
  std::vector<char>& buffer = static_cast<RefCounted*>(userData)->data;
  size_t n = size * count;
  try {
    buffer.insert(buffer.end(), data, data + n);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return n;
}

// Options of one request on a freshly reset handle; false when one is refused.
bool setUp(const CurlLibrary& curl, CURL* handle, const char* url, const char* body, size_t bodyLength,
           curl_slist* headers, RefCounted* response) {
  bool ok = curl.easySetopt(handle, CURLOPT_URL, url) == CURLE_OK &&
            curl.easySetopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK &&
            curl.easySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK &&
            curl.easySetopt(handle, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
            curl.easySetopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
            curl.easySetopt(handle, CURLOPT_FAILONERROR, 1L) == CURLE_OK &&
            curl.easySetopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl.easySetopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds) == CURLE_OK &&
            curl.easySetopt(handle, CURLOPT_TIMEOUT, kTransferTimeoutSeconds) == CURLE_OK &&
            curl.easySetopt(handle, CURLOPT_WRITEFUNCTION, collect) == CURLE_OK &&
            curl.easySetopt(handle, CURLOPT_WRITEDATA, response) == CURLE_OK;
  if (ok && body)
    ok = curl.easySetopt(handle, CURLOPT_POST, 1L) == CURLE_OK &&
         curl.easySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bodyLength)) == CURLE_OK &&
         curl.easySetopt(handle, CURLOPT_POSTFIELDS, body) == CURLE_OK &&
         curl.easySetopt(handle, CURLOPT_HTTPHEADER, headers) == CURLE_OK;
  return ok;
}

}  // namespace

RefCounted* fetchURL(const char* url, const char* body, size_t bodyLength) {
  SharedHandle& shared = sharedHandle();
  std::lock_guard<std::mutex> guard(shared.lock);
  CURL* handle = shared.get();
  if (!shared.curl) return nullptr;
  if (!handle) {
    logPrintf("HTTP", "fetchURL", LOG_ERROR, "Can't create the transfer handle");
    return nullptr;
  }
  const CurlLibrary& curl = *shared.curl;
  curl.easyReset(handle);  // nothing of the previous request carries over
  curl_slist* headers = nullptr;
  if (body) {
    headers = curl.slistAppend(nullptr, "Content-Type:application/octet-stream");
    // Without this, curl waits for a "100 Continue" that many servers never send.
    curl_slist* withExpect = headers ? curl.slistAppend(headers, "Expect:") : nullptr;
    if (!withExpect) {
      curl.slistFreeAll(headers);
      logPrintf("HTTP", "fetchURL", LOG_ERROR, "Can't set up the request headers");
      return nullptr;
    }
    headers = withExpect;
  }
  RefCounted* response = new RefCounted;
  bool ok = setUp(curl, handle, url, body, bodyLength, headers, response);
  if (!ok) logPrintf("HTTP", "fetchURL", LOG_ERROR, "Can't set up the transfer");
  ok = ok && curl.easyPerform(handle) == CURLE_OK;
  // The handle must not keep pointers into this call's data.
  curl.easyReset(handle);
  curl.slistFreeAll(headers);
  if (!ok) {
    response->decref();
    return nullptr;
  }
  return response;
}
