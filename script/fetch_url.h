// script/fetch_url.h - fetchURL, one synchronous HTTP(S) request.
//
// Each program links one implementation (CMake property FETCH_URL_LIBRARY):
// the libcurl one below (fetch_url.cpp) unless it names its own, as the
// Windows edition does with WinHTTP. Both give null for an HTTP error status.
#pragma once

#include <cstddef>

class RefCounted;

// libcurl's: without a body (null) a GET; with one a POST of exactly those bytes with
// "Content-Type:application/octet-stream" (length 0 posts no data). Redirects
// are followed. Returns a new buffer (one reference, the caller's) with the
// response body, or null when the transfer fails: no connection, an HTTP error
// status, too many redirects, a connection not made within 15 seconds or a
// transfer not done within 120, or a scheme other than http and https (asked for
// or reached by a redirect).
//
// All calls share one transfer handle, made on first use and released at exit;
// calls from several threads take turns on it.
RefCounted* fetchURL(const char* url, const char* body = nullptr, size_t bodyLength = 0);
