#include "script/fetch_url.h"

#include "foundation/log/log.h"
#include "foundation/value/ref_counted.h"
#include <curl/curl.h>
#include <mutex>
#include <new>

namespace {

// A redirect loop would otherwise hold the calling script forever.
constexpr long kMaxRedirects = 20;
// Scripts may name any URL; local files and other services stay out of reach.
constexpr const char* kAllowedProtocols = "http,https";

// The one transfer handle; connections stay open between calls through it.
class SharedHandle {
 public:
  ~SharedHandle() {
    if (handle) curl_easy_cleanup(handle);
  }
  // Made on first use, and tried again after a failed attempt. Call under lock.
  CURL* get() {
    if (!handle) handle = curl_easy_init();
    return handle;
  }

  std::mutex lock;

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
bool setUp(CURL* handle, const char* url, const char* body, size_t bodyLength, curl_slist* headers,
           RefCounted* response) {
  bool ok = curl_easy_setopt(handle, CURLOPT_URL, url) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect) == CURLE_OK &&
            curl_easy_setopt(handle, CURLOPT_WRITEDATA, response) == CURLE_OK;
  if (ok && body)
    ok = curl_easy_setopt(handle, CURLOPT_POST, 1L) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bodyLength)) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body) == CURLE_OK &&
         curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers) == CURLE_OK;
  return ok;
}

}  // namespace

RefCounted* fetchURL(const char* url, const char* body, size_t bodyLength) {
  SharedHandle& shared = sharedHandle();
  std::lock_guard<std::mutex> guard(shared.lock);
  CURL* handle = shared.get();
  if (!handle) {
    logPrintf("HTTP", "fetchURL", LOG_ERROR, "Can't create the transfer handle");
    return nullptr;
  }
  curl_easy_reset(handle);  // nothing of the previous request carries over
  curl_slist* headers = nullptr;
  if (body) {
    headers = curl_slist_append(nullptr, "Content-Type:application/octet-stream");
    // Without this, curl waits for a "100 Continue" that many servers never send.
    curl_slist* withExpect = headers ? curl_slist_append(headers, "Expect:") : nullptr;
    if (!withExpect) {
      curl_slist_free_all(headers);
      logPrintf("HTTP", "fetchURL", LOG_ERROR, "Can't set up the request headers");
      return nullptr;
    }
    headers = withExpect;
  }
  RefCounted* response = new RefCounted;
  bool ok = setUp(handle, url, body, bodyLength, headers, response);
  if (!ok) logPrintf("HTTP", "fetchURL", LOG_ERROR, "Can't set up the transfer");
  ok = ok && curl_easy_perform(handle) == CURLE_OK;
  // The handle must not keep pointers into this call's data.
  curl_easy_reset(handle);
  curl_slist_free_all(headers);
  if (!ok) {
    response->decref();
    return nullptr;
  }
  return response;
}
