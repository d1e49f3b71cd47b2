// tests/desktop/app/about_bubble_pages_test.cpp - the about bubble's pages: the title page, help files with the back button, and a missing file.
#include "desktop/app/about_bubble_pages.h"

#include "tests/sim/simulator_files.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Each page of the about bubble is HTML chosen by number: 0 is the title page, 1 and 2 are help
// files followed by this back button. The button ids 0, 1 and 2 are the numbers of the pages they
// lead to.
const std::string BACK = "<br><br><center><button id=0>&lt;&lt; Back</button></center>";

using AboutPages = SimulatorFiles;

TEST_F(AboutPages, TitlePageLeadsToBothHelpPagesAndEndsWithTheSharingButtons) {
  makeSimulator();
  const std::string page = aboutBubblePage(0, "<button id=99900>Share</button>");
  EXPECT_EQ(page.rfind("<html><center><b>Zylotica Animora</b> 5.0rc22</center><br>\n", 0), 0u);
  EXPECT_NE(page.find("<button id=1>"), std::string::npos);
  EXPECT_NE(page.find("<button id=2>"), std::string::npos);
  // The sharing button's markup is 31 characters long, so this compares the very end of the page.
  EXPECT_EQ(page.substr(page.size() - 31), "<button id=99900>Share</button>");
  EXPECT_EQ(aboutBubblePage(3, "x"), "");
  EXPECT_EQ(aboutBubblePage(-1, "x"), "");
}

TEST_F(AboutPages, HelpPagesAreTheFileAndTheBackButton) {
  makeSimulator();
  write("scripts/VN-doc/about.html", "All <b>about</b> it.");
  EXPECT_EQ(aboutBubblePage(2, ""), "All <b>about</b> it." + BACK);
  LogCapture log;
  // A missing file leaves the back button, so the reader can still return, and the failed read is
  // logged.
  EXPECT_EQ(aboutBubblePage(1, ""), BACK) << "no theory file here";
  EXPECT_TRUE(log.has("fileContentsAsString", "read", 2));
}

}  // namespace
