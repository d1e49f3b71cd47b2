// tests/desktop/app/banner_text_test.cpp - the banner's text from the show's dispinfo, name and info.
#include "desktop/app/banner_text.h"

#include <gtest/gtest.h>

namespace {

// Runs bannerLabelText over a table: dispinfo 0 gives an empty text, 1 the fourth argument alone,
// and 2 puts the name and the info before it, where an empty one takes its newlines with it.
TEST(BannerText, DispinfoDecidesWhatTheBannerShows) {
  struct Case {
    int32_t dispinfo;
    const char *name, *info, *expected;
  };
  const Case cases[] = {
      {0, "Show", "About", ""},
      {1, "Show", "About", "b"},
      {2, "Show", "About", "\nShow\n\nAbout\n\nb"},
      {2, "Show", "", "\nShow\n\nb"},
      {2, "", "About", "\nAbout\n\nb"},
      {2, "", "", "b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bannerLabelText(c.dispinfo, c.name, c.info, "b"), c.expected) << c.dispinfo << " " << c.name << "|" << c.info;
}

}  // namespace
