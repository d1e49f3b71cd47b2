// tests/canvas/zylo_draw_toolkit_test.cpp - colours from the table, fading toward the background, line-width scale.
#include "canvas/zylo_draw_toolkit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "canvas/color_defs.h"
#include "tests/canvas/recording_drawing.h"

namespace {

using Calls = std::vector<std::string>;

struct Toolkit {
  // The kit already has the table's address, so entries filled in here are the ones it reads. The
  // background entry is set before setBackgroundColor selects it.
  Toolkit() {
    colors.cdef_sback = 0x808080;  // background grey
    colors.cdef_wwat = 0x0000FF;   // red
    colors.cdef_sjhinges = 0x00FF00;
    kit.setBackgroundColor(ZyloDrawToolkit::kStructureBack);
    kit.resize(800, 400);  // scale 5
  }
  ColorValues colors;
  ZyloDrawToolkit kit{&colors};
  RecordingDrawing out{&kit};
};

}  // namespace

// The scale is the smaller side divided by 80, whole and at least 1: 400 / 80 = 5 and 79 gives 1.
// Sizes of zero or less are raised to 1.
TEST(ZyloDrawToolkit, LineWidthScaleFollowsTheSmallerSide) {
  const struct {
    int w, h, scale;
  } cases[] = {{79, 500, 1}, {800, 400, 5}, {0, -3, 1}, {160, 160, 2}};
  for (const auto& c : cases) {
    ZyloDrawToolkit kit;
    kit.resize(c.w, c.h);
    EXPECT_EQ(kit.lineWidthScale(), c.scale) << c.w << "x" << c.h;
    EXPECT_GE(kit.width, 1);
    EXPECT_GE(kit.height, 1);
  }
}

// A positive fade mixes in the background by 256ths: at 128 red is (255 + 128) / 2 = 191 and green
// 128 / 2 = 64. A negative one leaves the colour alone and widens the line from 2 to 10 times the
// scale of 5, reached at -256.
TEST(ZyloDrawToolkit, FadesAreCutToTheirLimits) {
  const struct {
    int fade;
    Calls calls;
  } cases[] = {
      {300, {"setColor 128 128 128", "setLineWidth 10"}},  // all background
      {256, {"setColor 128 128 128", "setLineWidth 10"}},
      {128, {"setColor 191 64 64", "setLineWidth 10"}},
      {0, {"setColor 255 0 0", "setLineWidth 10"}},
      {-128, {"setColor 255 0 0", "setLineWidth 30"}},
      {-300, {"setColor 255 0 0", "setLineWidth 50"}},  // the whole scale
  };
  for (const auto& c : cases) {
    Toolkit t;
    t.kit.setTableColor(ZyloDrawToolkit::kWater, c.fade);
    EXPECT_EQ(t.out.take(), c.calls) << c.fade;
  }
}

// The value is cut to -1..1 and adds red above zero or green below it to full blue: 0.5 * 255
// gives 127. NaN ends up as -1. A fade of -256 keeps the background out, while 0 mixes in half of
// it.
TEST(ZyloDrawToolkit, SignalColours) {
  const struct {
    int fade;
    double value;
    const char* color;
  } cases[] = {
      {0, 0.0, "setColor 64 64 191"},  // blue faded by 128
      {-256, 2.0, "setColor 255 0 255"},
      {-256, 0.5, "setColor 127 0 255"},
      {-256, -0.5, "setColor 0 127 255"},
      {-256, -5.0, "setColor 0 255 255"},
      {-256, std::nan(""), "setColor 0 255 255"},
  };
  for (const auto& c : cases) {
    Toolkit t;
    t.kit.setSignalColor(c.fade, c.value);
    Calls calls = t.out.take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], c.color) << c.value;
  }
}

TEST(ZyloDrawToolkit, EntriesOutsideTheTableReadAsBlack) {
  Toolkit t;
  EXPECT_EQ(t.kit.tableColor(ZyloDrawToolkit::kHingeJoint), 0x00FF00);
  EXPECT_EQ(t.kit.tableColor(3), 0);
  EXPECT_EQ(t.kit.tableColor(27), 0);
  EXPECT_EQ(t.kit.tableColor(1000), 0);
  EXPECT_EQ(t.kit.tableColor(-1), 0);
}

TEST(ZyloDrawToolkit, ArrowPointsTowardItsSideOfTheCanvas) {
  Toolkit t;  // 800 x 400
  // The point is right of and above the middle, so the strokes go right and up. The head's are 800
  // / 16 = 50 and 400 / 16 = 25 long; the shaft goes 800 / 4 = 200 across and 400 / 4 = 100 up,
  // past the canvas edge.
  t.kit.drawArrow(700, 50);
  EXPECT_EQ(t.out.take(), (Calls{"moveTo 700 25", "lineTo 700 50", "lineTo 750 50", "line 700 50 900 -50"}));
}

TEST(ZyloDrawToolkit, Blend1024) {
  int r, g, b;
  // The last number is the position from the first colour to the second in 1024ths. At 256, a
  // quarter of the way, green goes from 100 to 75. Positions outside 0..1024 are cut to the nearer
  // end.
  ZyloDrawToolkit::blend1024(0, 100, 200, 1024, 0, 200, 256, r, g, b);
  EXPECT_EQ(r, 256);
  EXPECT_EQ(g, 75);
  EXPECT_EQ(b, 200);
  ZyloDrawToolkit::blend1024(0, 100, 200, 1024, 0, 200, 5000, r, g, b);
  EXPECT_EQ(r, 1024);
  ZyloDrawToolkit::blend1024(0, 100, 200, 1024, 0, 200, -1, r, g, b);
  EXPECT_EQ(g, 100);
}
