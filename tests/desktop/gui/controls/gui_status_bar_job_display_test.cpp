// tests/desktop/gui/controls/gui_status_bar_job_display_test.cpp - the job tab's metrics, its slides, and the text of the oldest running job.
#include "desktop/gui/controls/gui_status_bar_job_display.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <string>

namespace {

// Boxes 10 pixels wide and a line height of 20: a = 10, ib = 25.
class TallBoxFont : public guitest::BoxGlyphFont {
 public:
  TallBoxFont() {
    ascent = 16;
    descent = 4;
    height = 20;
  }
};

struct Rect {
  float x, y, w, h;
};

// Compares exactly, without a tolerance, so the expected rectangles must be the very pixel values
// the layout produces.
void expectRect(const GUIControl& c, const Rect& want, const std::string& what) {
  const Rectf r = c.getRect();
  EXPECT_EQ(r.x, want.x) << what;
  EXPECT_EQ(r.y, want.y) << what;
  EXPECT_EQ(r.width, want.w) << what;
  EXPECT_EQ(r.height, want.h) << what;
}

// A display 800 × 100 filling the root.
class JobDisplay : public guitest::GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    font = SGFont::createFont(new TallBoxFont, 20, 32, 126, 0, 1, false, "");
    // The rectangles expected in these tests rest on this line height, so a different one stops
    // the set-up here instead of failing them one by one.
    ASSERT_EQ(font->cellHeight, 20);
    // Replaces the root made by the base fixture with one whose bottom edge, y = 100, is also the
    // display's.
    root->decref();
    root = new GUIRoot(800, 100);
    display = new GUIStatusBarJobDisplay(font);
    display->setRect(0, 0, 800, 100);
    root->addChild(display);
    display->decref();
  }
  void TearDown() override {
    // The display was built with this font, so it leaves the tree before the font is deleted.
    root->removeChild(display);
    font->deleteFont();
    GUIFixture::TearDown();
  }
  // Time passes, the root draws and the queued calls run.
  void frameAfter(float seconds) {
    setTime(double(guiTime()) + seconds);
    root->draw();
    guiRunCalls();
  }

  SGFont* font = nullptr;
  GUIStatusBarJobDisplay* display = nullptr;
  // The display refers to jobs by address, as the checks of currentJob show, so the jobs live as
  // long as the fixture.
  GUIJob twentyChars{"abcdefghijklmnopqrst"};  // 200 pixels
  GUIJob other{"xyz"};
};

TEST_F(JobDisplay, TabMetricsFollowTheTextAndTheWidth) {
  struct Case {
    float W;
    const char* description;
    Rect tab, text;
    const char* what;
  };
  // The tab is 10 + 25 + 10 + text + 10 wide: with 200 pixels of text that is 255, centred at (800
  // - 255) / 2 = 272.5, cut to 272. At width 300 it is held to 150, which leaves 150 - 55 = 95 for
  // the text. Without text the gap goes too: 10 + 25 + 10 = 45. The tab is 55 high from y = 55, so
  // its last 10 pixels lie below the edge at 100.
  const Case cases[] = {
      {800, "abcdefghijklmnopqrst", {272, 55, 255, 55}, {45, 10, 200, 25}, "fits"},
      {300, "abcdefghijklmnopqrst", {75, 55, 150, 55}, {45, 10, 95, 25}, "half the width at most"},
      {800, "", {377, 55, 45, 55}, {35, 10, 1, 25}, "only the hourglass, no gap"},
  };
  for (const Case& c : cases) {
    display->setSize(c.W, 100);
    GUIJob job{c.description};
    display->jobStarted(&job);
    // Puts the tab at the end of its slide, so the settled layout can be checked without letting
    // time pass.
    display->tab.stopAnimation(true);
    expectRect(display->tab, c.tab, std::string(c.what) + ": tab");
    expectRect(display->text, c.text, std::string(c.what) + ": text");
    expectRect(display->hourglassBox, {10, 10, 25, 25}, std::string(c.what) + ": hourglass");
    EXPECT_EQ(display->tab.sliceSize, 10) << c.what;
    // The job is local to this round of the loop, so the display must let go of it before the
    // round ends. Ending the slide-out as well gives the next case a settled tab.
    display->jobFinished(&job);
    display->tab.stopAnimation(true);
  }
}

TEST_F(JobDisplay, FirstJobSlidesTheTabUpFromBelowTheEdge) {
  EXPECT_FALSE(display->tab.visible);
  display->jobStarted(&twentyChars);
  EXPECT_TRUE(display->tab.visible);
  EXPECT_EQ(display->text.getText(), "abcdefghijklmnopqrst");
  frameAfter(0.01f);
  // The settled place is y = 55, so a value above 90 shows that the tab has barely begun to rise.
  EXPECT_GT(display->tab.getPosition().y, 90) << "still below the bottom edge";
  frameAfter(0.6f);
  EXPECT_EQ(display->tab.getPosition().y, 55);
  EXPECT_FALSE(display->tab.isAnimating());
}

TEST_F(JobDisplay, TheOldestJobsTextStaysUntilItFinishes) {
  display->jobStarted(&twentyChars);
  display->jobStarted(&other);
  frameAfter(0.6f);
  EXPECT_EQ(display->currentJob, &twentyChars);
  EXPECT_EQ(display->text.getText(), "abcdefghijklmnopqrst");
  display->jobFinished(&twentyChars);
  EXPECT_EQ(display->currentJob, &other);
  EXPECT_EQ(display->text.getText(), "xyz");
  frameAfter(0.6f);
  // 30 for the three letters, 25 for the hourglass, 10 for the gap and 20 for the two margins: 85,
  // down from 255.
  EXPECT_EQ(display->tab.getWidth(), 30 + 25 + 10 + 20) << "the tab narrowed for the shorter text";
  EXPECT_TRUE(display->tab.visible);
}

TEST_F(JobDisplay, FinishingAJobNotRunningChangesNothing) {
  display->jobStarted(&twentyChars);
  frameAfter(0.6f);
  const Rectf before = display->tab.getRect();
  // This job was never started, so neither the list, the text's job nor the tab may react.
  display->jobFinished(&other);
  EXPECT_EQ(display->jobs.size(), 1u);
  EXPECT_EQ(display->currentJob, &twentyChars);
  EXPECT_FALSE(display->tab.isAnimating());
  EXPECT_EQ(display->tab.getRect().y, before.y);
  EXPECT_EQ(display->tab.getRect().width, before.width);
}

TEST_F(JobDisplay, LastJobSlidesTheTabOutAndHidesIt) {
  display->jobStarted(&twentyChars);
  frameAfter(0.6f);
  display->jobFinished(&twentyChars);
  // The job is gone at once, while the tab stays up for its slide.
  EXPECT_EQ(display->currentJob, nullptr);
  EXPECT_TRUE(display->tab.visible) << "visible while sliding away";
  frameAfter(0.2f);
  EXPECT_TRUE(display->tab.visible);
  frameAfter(0.6f);
  EXPECT_FALSE(display->tab.visible) << "hidden once the slide ran to its end";
}

TEST_F(JobDisplay, AJobDuringTheSlideOutGrowsBackFromWhereTheTabIs) {
  display->jobStarted(&twentyChars);
  frameAfter(0.6f);
  display->jobFinished(&twentyChars);
  frameAfter(0.25f);
  const float midway = display->tab.getPosition().y;
  // The tab must be caught between its settled place and the edge, or the check for a jump below
  // would prove nothing.
  ASSERT_GT(midway, 55);
  ASSERT_LT(midway, 100);
  display->jobStarted(&other);
  frameAfter(0.01f);
  // A slide that started afresh from the edge would put the tab near y = 100. The 2 pixels allow
  // for a small movement.
  EXPECT_LT(display->tab.getPosition().y, midway + 2) << "no jump below the edge";
  frameAfter(0.6f);
  EXPECT_TRUE(display->tab.visible) << "the stopped slide-out does not hide the tab";
  EXPECT_EQ(display->tab.getPosition().y, 55);
  EXPECT_EQ(display->text.getText(), "xyz");
}

TEST_F(JobDisplay, NeverTakesTouches) {
  display->jobStarted(&twentyChars);
  frameAfter(0.6f);
  // The point lies inside the settled tab, which covers x 272 to 527 from y = 55 down, so even the
  // visible part lets touches through.
  EXPECT_FALSE(display->hitTest({400, 80}));
}

}  // namespace
