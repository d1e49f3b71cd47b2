// desktop/windows/open_url.cpp - the http and https addresses given to the shell.
#include "desktop/windows/open_url.h"

#include "desktop/windows/platform/win32_shell.h"
#include "desktop/windows/windows_paths.h"
#include "foundation/log/log.h"
#include "foundation/text/conversions.h"

namespace {

// Printable ASCII without spaces, as a web address is written; other bytes
// would not survive the byte-wise widening.
bool isWebAddress(const std::string& url) {
  for (char c : url)
    if (c < 33 || c > 126) return false;
  const std::string lower = toLowerCase(url);
  for (const char* scheme : {"http://", "https://"})
    if (lower.rfind(scheme, 0) == 0 && lower.size() > std::string(scheme).size()) return true;
  return false;
}

}  // namespace

bool openURL(const std::string& url) {
  if (!isWebAddress(url)) {
    logPrintf("WindowsShell", "openURL", LOG_ERROR, "only http and https addresses are opened, not \"%s\"",
              url.c_str());
    return false;
  }
  const std::u16string wide = windows::widenAscii(url);
  return win32::ShellExecuteW(nullptr, u"open", wide.c_str(), nullptr, nullptr, win32::SW_SHOWNORMAL) > 32;
}
