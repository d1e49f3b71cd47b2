// fuzz/desktop/windows/platform/win32_crack_url_fuzz.cpp - any bytes as a URL, split by WinHttpCrackUrl.
#include "desktop/windows/platform/win32_http.h"
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string url(data, data + size);  // each byte as one unit, as the download widens its URL
  win32::URL_COMPONENTS parts;
  parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUserNameLength = parts.dwPasswordLength = 1;
  parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
  if (!win32::WinHttpCrackUrl(url.c_str(), static_cast<uint32_t>(url.size()), 0, &parts)) return 0;
  // Every component given lies inside the URL.
  const char16_t* begin = url.data();
  const char16_t* end = begin + url.size();
  const std::pair<char16_t*, uint32_t> given[] = {
      {parts.lpszScheme, parts.dwSchemeLength},     {parts.lpszHostName, parts.dwHostNameLength},
      {parts.lpszUserName, parts.dwUserNameLength}, {parts.lpszPassword, parts.dwPasswordLength},
      {parts.lpszUrlPath, parts.dwUrlPathLength},   {parts.lpszExtraInfo, parts.dwExtraInfoLength}};
  for (const auto& [pointer, length] : given)
    if (pointer && (pointer < begin || pointer + length > end)) std::abort();
  if (!parts.lpszHostName || parts.dwHostNameLength == 0) std::abort();
  return 0;
}
