// tests/desktop/windows/open_url_test.cpp - only web addresses reach the shell's "open" verb.
#include "desktop/windows/open_url.h"

#include "desktop/windows/platform/win32_shell.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

TEST(OpenURL, WebAddressesGoToTheShellAndAnythingElseIsRefused) {
  struct Case {
    const char* url;
    bool opened;
  };
  // The accepted cases show that the scheme's case does not matter. The refused ones cover an
  // address with no host, local paths, other schemes, a space and bytes outside ASCII.
  const Case cases[] = {
      {"https://www.example.org/page?x=1", true},
      {"HTTP://example.org", true},
      {"http://", false},
      {"C:\\Windows\\System32\\cmd.exe", false},
      {"file:///etc/passwd", false},
      {"calc", false},
      {"mailto:a@example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\xC3\xA9", false},
      {"", false},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    LogCapture log;
    EXPECT_EQ(openURL(c.url), c.opened) << c.url;
    // Fetched in both branches, because gtest allows only one capture of standard output at a time
    // and the next case starts another.
    const std::string printed = testing::internal::GetCapturedStdout();
    if (c.opened) {
      EXPECT_EQ(win32::lastShellRequest().file, c.url);
      EXPECT_EQ(win32::lastShellRequest().show, win32::SW_SHOWNORMAL);
      EXPECT_TRUE(log.entries().empty()) << log.text();
    } else {
      EXPECT_EQ(printed, "") << c.url;
      EXPECT_TRUE(log.has("WindowsShell", "openURL", LOG_ERROR)) << c.url;
    }
  }
}

}  // namespace
