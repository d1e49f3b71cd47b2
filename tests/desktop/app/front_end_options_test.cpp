// tests/desktop/app/front_end_options_test.cpp - the front end's options and the screen they describe.
#include "desktop/app/front_end_options.h"

#include "tests/test_support.h"
#include "tests/desktop/app/parsed_options.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(FrontEndOptions, MarginsTakeThePreviousValueForEachMissingOne) {
  struct Case {
    const char* option;
    int margins[4];
  };
  const Case cases[] = {
      {"-b5", {5, 5, 5, 5}}, {"-b5,7", {5, 7, 7, 7}},     {"-b,3", {3, 3, 3, 3}},
      {"-b", {0, 0, 0, 0}},  {"-b1,2,3,4", {1, 2, 3, 4}}, {"-b1,,2", {1, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    const FrontEndOptions o = parsedOptions({c.option});
    for (int i = 0; i < 4; i++) EXPECT_EQ(o.margins[i], c.margins[i]) << c.option << " margin " << i;
  }
}

TEST(FrontEndOptions, NavigationModeIsClampedToItsFiveModes) {
  const std::pair<const char*, int> cases[] = {{"-m9", 4}, {"-m-2", 0}, {"-m3", 3}, {"-m", 0}, {"-mx", 0}};
  for (const auto& [option, mode] : cases) EXPECT_EQ(parsedOptions({option}).navigationMode, mode) << option;
  EXPECT_EQ(parsedOptions({}).navigationMode, 0);
}

TEST(FrontEndOptions, TheUsableAreaIsTheWindowInsideTheMargins) {
  FrontEndOptions o = parsedOptions({"-b10", "-P96.7", "-m2"});
  const GUIScreen s = frontEndScreen(o, 800, 600);
  expectScreenOf800x600WithMargins10(s);
  EXPECT_EQ(s.dpi, 96);
  EXPECT_EQ(s.extra, 0);
  EXPECT_EQ(s.orientation, 0);
}

TEST(FrontEndOptions, AFrameOptionNeedsADigitAndAnythingElseIsTheApplicationsFile) {
  struct Case {
    const char* option;
    float rate;
    bool limiter;
  };
  const Case cases[] = {
      {"-f25", 25, false}, {"-F30", 30, true},  {"-f0", 0, false},
      {"-fVN2.ini", -1, true}, {"-F", -1, true}, {"-f", -1, true},
  };
  for (const Case& c : cases) {
    const FrontEndOptions o = parsedOptions({c.option});
    EXPECT_EQ(o.fixedRate, c.rate) << c.option;
    EXPECT_EQ(o.frameLimiter, c.limiter) << c.option;
  }
}

TEST(FrontEndOptions, WindowTitleFontIdleAndOpenText) {
  const FrontEndOptions defaults = parsedOptions({});
  EXPECT_EQ(defaults.title, "Zylotica Animora");
  EXPECT_EQ(defaults.dpi, 100);
  EXPECT_TRUE(defaults.idleCallback);
  EXPECT_FLOAT_EQ(defaults.framePeriod, 1.0f / 60);
  const FrontEndOptions o = parsedOptions({"-w640", "-h480", "-tMy window", "-font=/x/y.ttf", "-p0", "-oa file.txt",
                                   "-L30", "plain", "-w700"});
  EXPECT_EQ(o.width, 700) << "a later option wins";
  EXPECT_EQ(o.height, 480);
  EXPECT_EQ(o.title, "My window");
  EXPECT_EQ(o.fontFamilies, "/x/y.ttf");
  EXPECT_FALSE(o.idleCallback);
  EXPECT_EQ(o.openText, "a file.txt");
  EXPECT_FLOAT_EQ(o.framePeriod, 1.0f / 30);
  EXPECT_TRUE(parsedOptions({"-p7"}).idleCallback);
}

// 1/0 would trap: a rate that is no positive number keeps the period, with a warning.
TEST(FrontEndOptions, AFrameRateOfZeroKeepsThePeriod) {
  for (const char* option : {"-L0", "-L", "-Labc", "-L-5"}) {
    LogCapture log;
    EXPECT_FLOAT_EQ(parsedOptions({option}).framePeriod, FrontEndOptions::DEFAULT_FRAME_PERIOD) << option;
    EXPECT_TRUE(log.has("FrontEnd", "parseOptions", LOG_WARN, "-L")) << option;
  }
}

}  // namespace
