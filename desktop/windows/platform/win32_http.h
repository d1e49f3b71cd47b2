// desktop/windows/platform/win32_http.h - the WinHTTP calls of the edition's download, carried by libcurl on this machine.
//
// Handles nest as on Windows: a session (WinHttpOpen) holds connections
// (WinHttpConnect), a connection holds requests (WinHttpOpenRequest). On this
// machine a request is performed whole by WinHttpReceiveResponse; the body is
// then read back from memory. Redirects between http and https are followed,
// as WinHTTP's default policy does. Failures set GetLastError.
#pragma once

#include <cstdint>

namespace win32 {

using HINTERNET = void*;

constexpr unsigned ERROR_INVALID_PARAMETER = 87;
constexpr unsigned ERROR_WINHTTP_TIMEOUT = 12002;
constexpr unsigned ERROR_WINHTTP_INVALID_URL = 12005;
constexpr unsigned ERROR_WINHTTP_UNRECOGNIZED_SCHEME = 12006;
constexpr unsigned ERROR_WINHTTP_NAME_NOT_RESOLVED = 12007;
constexpr unsigned ERROR_WINHTTP_INCORRECT_HANDLE_STATE = 12019;
constexpr unsigned ERROR_WINHTTP_CANNOT_CONNECT = 12029;
constexpr unsigned ERROR_WINHTTP_CONNECTION_ERROR = 12030;
constexpr unsigned ERROR_WINHTTP_SECURE_FAILURE = 12175;

constexpr unsigned WINHTTP_ACCESS_TYPE_DEFAULT_PROXY = 0;
constexpr unsigned WINHTTP_FLAG_SECURE = 0x00800000;
constexpr unsigned WINHTTP_QUERY_STATUS_CODE = 19;
constexpr unsigned WINHTTP_QUERY_FLAG_NUMBER = 0x20000000;

constexpr int INTERNET_SCHEME_HTTP = 1;
constexpr int INTERNET_SCHEME_HTTPS = 2;

// A component whose pointer is null and whose length is not 0 is asked for:
// the call points it into the URL and sets its length.
struct URL_COMPONENTS {
  uint32_t dwStructSize = sizeof(URL_COMPONENTS);
  char16_t* lpszScheme = nullptr;
  uint32_t dwSchemeLength = 0;
  int nScheme = 0;
  char16_t* lpszHostName = nullptr;
  uint32_t dwHostNameLength = 0;
  uint16_t nPort = 0;
  char16_t* lpszUserName = nullptr;
  uint32_t dwUserNameLength = 0;
  char16_t* lpszPassword = nullptr;
  uint32_t dwPasswordLength = 0;
  char16_t* lpszUrlPath = nullptr;
  uint32_t dwUrlPathLength = 0;
  char16_t* lpszExtraInfo = nullptr;  // from "?" or "#" on
  uint32_t dwExtraInfoLength = 0;
};

// length 0: the URL runs to its NUL. Only http and https are known; a URL
// without "scheme://" or with another scheme fails.
bool WinHttpCrackUrl(const char16_t* url, uint32_t length, uint32_t flags, URL_COMPONENTS* components);
HINTERNET WinHttpOpen(const char16_t* userAgent, unsigned accessType, const char16_t* proxyName,
                      const char16_t* proxyBypass, unsigned flags);
HINTERNET WinHttpConnect(HINTERNET session, const char16_t* serverName, uint16_t port, unsigned reserved);
// version, referrer and acceptTypes null: the defaults (no Accept header is sent).
HINTERNET WinHttpOpenRequest(HINTERNET connection, const char16_t* verb, const char16_t* objectName,
                             const char16_t* version, const char16_t* referrer, const char16_t** acceptTypes,
                             unsigned flags);
// headers null; optional: the body bytes (null when there are none).
bool WinHttpSendRequest(HINTERNET request, const char16_t* headers, uint32_t headersLength, const void* optional,
                        uint32_t optionalLength, uint32_t totalLength, uintptr_t context);
bool WinHttpReceiveResponse(HINTERNET request, void* reserved);
// With WINHTTP_QUERY_FLAG_NUMBER the status code as a uint32_t in buffer.
bool WinHttpQueryHeaders(HINTERNET request, unsigned infoLevel, const char16_t* name, void* buffer,
                         uint32_t* bufferLength, uint32_t* index);
// The bytes that can be read now; 0 once the body is read.
bool WinHttpQueryDataAvailable(HINTERNET request, uint32_t* available);
bool WinHttpReadData(HINTERNET request, void* buffer, uint32_t toRead, uint32_t* read);
// Closing a session or connection leaves its requests to be closed by the caller, as the edition does.
bool WinHttpCloseHandle(HINTERNET handle);

}  // namespace win32
