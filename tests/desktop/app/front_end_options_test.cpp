// tests/desktop/app/front_end_options_test.cpp - the front end's options and the screen they describe.
#include "desktop/app/front_end_options.h"

#include "tests/test_support.h"
#include "tests/desktop/app/parsed_options.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Parses command lines into FrontEndOptions and compares the fields, and also checks the GUIScreen
// that frontEndScreen makes from them for a given window size. Options are applied in order, so a
// later one replaces an earlier one. Window, dpi, margin and frame rate numbers outside their
// range are replaced by a usable value and logged as a warning, and the screen is then tested to
// be in range too.
TEST(FrontEndOptions, MarginsTakeThePreviousValueForEachMissingOne) {
  struct Case {
    const char* option;
    int margins[4];
  };
  // Empty entries are skipped, not filled: "-b1,,2" holds the values 1 and 2, and the last one
  // repeats to give 1, 2, 2, 2. In the same way "-b,3" gives 3 on all sides, and no number at all
  // gives 0.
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
  // The modes run from 0 to 4, so 9 becomes 4 and -2 becomes 0. A missing or unreadable number
  // counts as 0.
  const std::pair<const char*, int> cases[] = {{"-m9", 4}, {"-m-2", 0}, {"-m3", 3}, {"-m", 0}, {"-mx", 0}};
  for (const auto& [option, mode] : cases) EXPECT_EQ(parsedOptions({option}).navigationMode, mode) << option;
  EXPECT_EQ(parsedOptions({}).navigationMode, 0);
}

TEST(FrontEndOptions, TheUsableAreaIsTheWindowInsideTheMargins) {
  FrontEndOptions o = parsedOptions({"-b10", "-P96.7", "-m2"});
  const GUIScreen s = frontEndScreen(o, 800, 600);
  expectScreenOf800x600WithMargins10(s);
  // 96.7 is cut to a whole number, not rounded up to 97.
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
  // A rate given with -f turns the limiter off and one with -F leaves it on; "-f0" has a digit and
  // so counts as a rate. Without a digit the option is not the front end's, and the defaults stay:
  // a fixed rate of -1 and the limiter on.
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
  // "plain" has no dash and changes none of the fields checked here, and the space in "-oa
  // file.txt" belongs to the value.
  const FrontEndOptions o = parsedOptions({"-w640", "-h480", "-tMy window", "-font=/x/y.ttf", "-p0", "-oa file.txt",
                                   "-L30", "plain", "-w700"});
  EXPECT_EQ(o.width, 700) << "a later option wins";
  EXPECT_EQ(o.height, 480);
  EXPECT_EQ(o.title, "My window");
  EXPECT_EQ(o.fontFamilies, "/x/y.ttf");
  EXPECT_FALSE(o.idleCallback);
  EXPECT_EQ(o.openText, "a file.txt");
  EXPECT_FLOAT_EQ(o.framePeriod, 1.0f / 30);
  // A number other than 0, such as 7, leaves the idle callback on.
  EXPECT_TRUE(parsedOptions({"-p7"}).idleCallback);
}

// Each number that would overflow or is no sound value is clamped into its range, with a warning.
TEST(FrontEndOptions, NumbersOutsideTheirRangeAreClampedWithAWarning) {
  // The pointer to a member lets one table check width, height and dpi; rows about margins leave
  // it null and fill the array instead.
  struct Case {
    const char* option;
    int FrontEndOptions::*field;  // null: see margins
    int value;
    int margins[4];
    const char* warning;
  };
  // A warning shows the number as it was held before clamping. The twenty-digit width was already
  // limited to 2147483647 and prints as 2.14748e+09, while "-P0.5" was cut to 0. In the last row
  // the clamped second margin is the one that repeats.
  const Case cases[] = {
      {"-w65536", &FrontEndOptions::width, 32767, {}, "-w65536 is outside 1..32767; 32767 is used"},
      {"-w99999999999999999999", &FrontEndOptions::width, 32767, {}, "-w2.14748e+09 is outside"},
      {"-h0", &FrontEndOptions::height, 1, {}, "-h0 is outside 1..32767; 1 is used"},
      {"-h-4", &FrontEndOptions::height, 1, {}, "-h-4 is outside"},
      {"-P1e30", &FrontEndOptions::dpi, GUI_MAX_DPI, {}, "-P1e+30 is outside 1..3000; 3000 is used"},
      {"-P0.5", &FrontEndOptions::dpi, 1, {}, "-P0 is outside"},
      {"-b2147483647,5", nullptr, 0, {32767, 5, 5, 5}, "-b2.14748e+09 is outside 0..32767; 32767 is used"},
      {"-b-2147483648", nullptr, 0, {0, 0, 0, 0}, "-b-2.14748e+09 is outside 0..32767; 0 is used"},
      {"-b1,99999999999999999999", nullptr, 0, {1, 32767, 32767, 32767}, "is outside 0..32767"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const FrontEndOptions o = parsedOptions({c.option});
    if (c.field) {
      EXPECT_EQ(o.*c.field, c.value) << c.option;
    } else {
      for (int i = 0; i < 4; i++) EXPECT_EQ(o.margins[i], c.margins[i]) << c.option << " margin " << i;
    }
    EXPECT_TRUE(log.has("FrontEnd", "parseOptions", LOG_WARN, c.warning)) << c.option << log.text();
    // Uses the largest window side together with the clamped values, so that margins of 32767 are
    // tried where the numbers are biggest.
    const GUIScreen screen = frontEndScreen(o, FrontEndOptions::MAX_WINDOW_SIDE, FrontEndOptions::MAX_WINDOW_SIDE);
    // Null means that no field of the screen is out of range.
    EXPECT_EQ(guiScreenFieldOutOfRange(screen), nullptr) << c.option << ": the screen it gives is in range";
  }
}

TEST(FrontEndOptions, RatesStayWithinAThousandFramesASecond) {
  struct Case {
    const char* option;
    float period, fixedRate;
  };
  // The rate is limited, not the period: 5000 becomes 1000 frames and a period of 1/1000, and
  // 1e-30 becomes 1 frame and a period of 1. A fixed rate leaves the period at its default, and -L
  // leaves the fixed rate at -1.
  const Case cases[] = {
      {"-L5000", 1.0f / 1000, -1}, {"-L1e-30", 1, -1}, {"-F5000", FrontEndOptions::DEFAULT_FRAME_PERIOD, 1000},
      {"-f99999999999", FrontEndOptions::DEFAULT_FRAME_PERIOD, 1000},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const FrontEndOptions o = parsedOptions({c.option});
    EXPECT_FLOAT_EQ(o.framePeriod, c.period) << c.option;
    EXPECT_FLOAT_EQ(o.fixedRate, c.fixedRate) << c.option;
    EXPECT_TRUE(log.has("FrontEnd", "parseOptions", LOG_WARN, "is outside")) << c.option << log.text();
  }
  // 4294967296 is 2 to the power of 32, which would be 0 if cut to 32 bits: the callback would be
  // off, and the mode below would be 0 instead of 4.
  EXPECT_TRUE(parsedOptions({"-p4294967296"}).idleCallback) << "a large number does not wrap to 0";
  EXPECT_EQ(parsedOptions({"-m4294967296"}).navigationMode, 4);
}

// 1/0 would trap: a rate that is no positive number keeps the period, with a warning.
TEST(FrontEndOptions, AFrameRateOfZeroKeepsThePeriod) {
  // Zero, no number, text and a negative number are all turned down, unlike the tiny positive rate
  // of "-L1e-30", which is raised to one frame a second.
  for (const char* option : {"-L0", "-L", "-Labc", "-L-5"}) {
    LogCapture log;
    EXPECT_FLOAT_EQ(parsedOptions({option}).framePeriod, FrontEndOptions::DEFAULT_FRAME_PERIOD) << option;
    EXPECT_TRUE(log.has("FrontEnd", "parseOptions", LOG_WARN, "-L")) << option;
  }
}

}  // namespace
