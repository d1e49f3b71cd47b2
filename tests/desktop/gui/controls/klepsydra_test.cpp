// tests/desktop/gui/controls/klepsydra_test.cpp - the hourglass's cycle: turning, the sand polygon, advancing while drawn, and the sand read back under Mesa.
#include "desktop/gui/controls/klepsydra.h"

#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include <cmath>
#include <numbers>

namespace {

using guitest::GUIFixture;

// These tests drive one hourglass control from the outside: they set its progress or let a draw
// advance it, then read back the turn, the sand level and the sand's vertices. A progress change
// updates flip and sandLevel at once, while the glass's transform and the polygon are read after
// layoutIfNeeded. Progress up to 0.3 turns the glass from upside down to upright, and the rest
// runs the sand, so sandLevel is (progress − 0.3) / 0.7. The tests that advance by drawing first
// set lastStepTime or the GUI time, because the step is the time since the last draw. The last
// fixture draws into a real window and reads pixels.
constexpr float kPi = std::numbers::pi_v<float>;

// The glass's turn, from its transform.
float glassAngle(const Klepsydra& k) { return std::atan2(k.glass.transform.m[1], k.glass.transform.m[0]); }

// The returned pointer is borrowed: the root holds the one reference left, so the hourglass lives
// as long as it stays in the tree.
class Hourglass : public GUIFixture {
 protected:
  // A 128 × 220 hourglass: the chamber fractions become whole pixels.
  Klepsydra* make(float w = 128, float h = 220) {
    // A new control starts with one reference and addChild takes its own, so the decref leaves the
    // root as sole owner.
    auto* k = new Klepsydra;
    k->setRect(0, 0, w, h);
    root->addChild(k);
    k->decref();
    return k;
  }
};

TEST_F(Hourglass, ProgressTurnsTheGlassThenRunsTheSand) {
  struct Case {
    float progress, flip, sandLevel, angle;
  };
  const Case cases[] = {
      {0, 1, 0, -kPi}, {0.15f, 0.5f, 0, -kPi / 2}, {0.3f, 0, 0, 0}, {0.65f, 0, 0.5f, 0}, {1, 0, 1, 0},
  };
  // One hourglass serves the whole table, so each case also shows that nothing is left over from
  // the previous progress.
  Klepsydra* k = make();
  for (const Case& c : cases) {
    k->setProgress(c.progress);
    k->layoutIfNeeded();
    EXPECT_NEAR(k->flip, c.flip, 1e-6) << c.progress;
    EXPECT_NEAR(k->sandLevel, c.sandLevel, 1e-6) << c.progress;
    // A half turn may come back from atan2 as +π or −π, depending on how the sine rounds, so only
    // its size is compared here.
    if (c.angle == -kPi)
      EXPECT_NEAR(std::fabs(glassAngle(*k)), kPi, 1e-5) << c.progress;
    else
      EXPECT_NEAR(glassAngle(*k), c.angle, 1e-5) << c.progress;
    // The middle of 128 × 220 has to map to itself at every angle; a turn about the corner would
    // move it.
    const Vec2f centre = k->glass.transform.apply({64, 110});
    EXPECT_NEAR(centre.x, 64, 1e-3) << "turns about its centre, " << c.progress;
    EXPECT_NEAR(centre.y, 110, 1e-3) << "turns about its centre, " << c.progress;
  }
}

TEST_F(Hourglass, NoFlipPartMeansTheSandFollowsProgress) {
  Klepsydra* k = make();
  // With no part of the cycle given to turning, level equals progress: 0.4 stays 0.4, where the
  // usual split would give (0.4 − 0.3) / 0.7, about 0.14.
  k->flipPart = 0;
  k->setProgress(0.4f);
  EXPECT_FLOAT_EQ(k->sandLevel, 0.4f);
  EXPECT_FLOAT_EQ(k->flip, 0);
}

TEST_F(Hourglass, SandIsThreeRectanglesOfTwelveVertices) {
  Klepsydra* k = make();
  k->setProgress(0.65f);  // half the sand below
  k->layoutIfNeeded();
  // xL 29, xR 99, cx 64, yT 30, yB 190, mid 110, E 80: the lower pile's top 150, the upper's 70, the stream 5 wide.
  const Vec2f want[12] = {{29, 190}, {99, 190}, {29, 150},   {99, 150},  {61.5f, 150}, {66.5f, 150},
                          {61.5f, 110}, {66.5f, 110}, {29, 110}, {99, 110}, {29, 70},   {99, 70}};
  // Asserted rather than expected, because the loop below indexes twelve entries of both arrays.
  ASSERT_EQ(k->sand.vertices.size(), 12u);
  ASSERT_EQ(k->sand.texCoords.size(), 12u);
  for (size_t i = 0; i < 12; i++) {
    EXPECT_NEAR(k->sand.vertices[i].x, want[i].x, 1e-3) << i;
    EXPECT_NEAR(k->sand.vertices[i].y, want[i].y, 1e-3) << i;
    // Texture coordinates are the vertex over the control's size, so the sand picture stays in
    // place while the piles' edges move across it.
    EXPECT_NEAR(k->sand.texCoords[i].x, want[i].x / 128, 1e-6) << i;
    EXPECT_NEAR(k->sand.texCoords[i].y, want[i].y / 220, 1e-6) << i;
  }
  // One strip can hold three rectangles because each starts at the height where the last one
  // ended: vertices 2 to 5 lie at y 150 and 6 to 9 at y 110, so the joining triangles have no
  // area.
  EXPECT_EQ(k->sand.primitive, GL_TRIANGLE_STRIP);
  EXPECT_EQ(k->sand.getParent(), &k->glass) << "the sand turns with the glass";
}

TEST_F(Hourglass, StreamWidensOverTheFirstTwoPercent) {
  struct Case {
    float sandLevel, width;
  };
  // The width grows in proportion up to level 0.02 and then stays at 5: level 0.01 is half way,
  // giving 2.5.
  const Case cases[] = {{0, 0}, {0.01f, 2.5f}, {0.02f, 5}, {0.5f, 5}};
  Klepsydra* k = make();
  for (const Case& c : cases) {
    // Inverts the progress split to reach a wanted level: 0.01 needs progress 0.3 + 0.007 = 0.307.
    k->setProgress(0.3f + c.sandLevel * 0.7f);
    k->layoutIfNeeded();
    EXPECT_NEAR(k->sand.vertices[5].x - k->sand.vertices[4].x, c.width, 1e-3) << c.sandLevel;
  }
}

TEST_F(Hourglass, EmptyHourglassLaysOutWithoutDividing) {
  Klepsydra* k = make(0, 0);
  k->layoutIfNeeded();
  EXPECT_EQ(k->sand.texCoords.size(), 12u);
}

TEST_F(Hourglass, DrawingAdvancesByAtMostATenthOfASecond) {
  Klepsydra* k = make();
  // Fixes the start of the first step, so the draw at 100.04 sees exactly 0.04 s.
  k->lastStepTime = 100;
  setTime(100.04f);
  root->draw();
  EXPECT_NEAR(k->progress, 0.02f, 1e-4) << "0.04 s at half a cycle per second";
  // 5 s have passed, but the step is cut to 0.1 s, which at half a cycle per second adds 0.05.
  setTime(105.04f);
  root->draw();
  EXPECT_NEAR(k->progress, 0.07f, 1e-4) << "a redraw 5 s later advances by only 0.05";
  k->speed = 0;
  setTime(105.5f);
  root->draw();
  EXPECT_NEAR(k->progress, 0.07f, 1e-6) << "speed 0 freezes it";
}

TEST_F(Hourglass, CycleWrapsToTheStart) {
  Klepsydra* k = make();
  // A full 0.1 s step adds 0.05, so 0.98 becomes 1.03 and wraps to 0.03; there flip is 1 − 0.03 /
  // 0.3 = 0.9.
  k->setProgress(0.98f);
  k->lastStepTime = 100;
  setTime(100.1f);
  root->draw();
  EXPECT_NEAR(k->progress, 0.03f, 1e-4);
  EXPECT_GT(k->flip, 0.8f) << "turning over again";
}

TEST_F(Hourglass, TwoHourglassesBothRun) {
  Klepsydra* a = make();
  Klepsydra* b = make();
  // Each hourglass keeps its own last step time. If they shared one, the first to draw would use
  // up the 0.1 s and the second would stand still.
  a->lastStepTime = b->lastStepTime = 100;
  setTime(100.1f);
  root->draw();
  EXPECT_NEAR(a->progress, 0.05f, 1e-4);
  EXPECT_NEAR(b->progress, 0.05f, 1e-4);
}

TEST_F(Hourglass, KeepsAskingForFramesWhileItRuns) {
  Klepsydra* k = make();
  root->draw();
  for (int frame = 1; frame <= 3; frame++) {
    // Marking the control dirty beforehand must not swallow the request made during the draw, or
    // the hourglass would stop after one such frame.
    k->invalidate();  // marked between frames, as a colour change would
    setTime(100 + 0.02 * frame);
    root->draw();
    EXPECT_TRUE(root->dirty) << "frame " << frame;
  }
  k->speed = 0;
  // The first draw uses up the request left by the last running frame; the second shows that no
  // new one is made.
  root->draw();
  root->draw();
  EXPECT_FALSE(root->dirty) << "a stopped hourglass asks for nothing";
}

TEST_F(Hourglass, HiddenHourglassDoesNotAdvance) {
  Klepsydra* k = make();
  k->setVisible(false);
  k->lastStepTime = 100;
  setTime(100.1f);
  root->draw();
  EXPECT_EQ(k->progress, 0);
}

// The glass invisible and the sand plain red (there is no texture here), 40 × 60 at (12, 2).
class HourglassDrawing : public guitest::OnWindow<GUIFixture> {
 protected:
  void SetUp() override {
    // The base set-up comes first because the hourglass is added to the root it provides. Speed 0
    // keeps the draws at the progress the test sets.
    OnWindow::SetUp();
    k = new Klepsydra;
    k->setRect(12, 2, 40, 60);
    k->glass.color2 = 0;
    k->sand.color2 = 0xffff0000;
    k->speed = 0;
    root->addChild(k);
    k->decref();
  }
  // Window points inside the chambers, beside the stream.
  bool upperSand() { return WindowDrawing::colourAt(25, 26) == 0xff0000u; }
  // The control spans y 2 to 62, so the neck is at 32: y 50 lies in the lower chamber and y 26 in
  // the upper.
  bool lowerSand() { return WindowDrawing::colourAt(25, 50) == 0xff0000u; }
  void drawAt(float progress) {
    k->setProgress(progress);
    // Without the clear, sand drawn for an earlier progress would still be read where the new one
    // has none.
    glClear(GL_COLOR_BUFFER_BIT);
    root->draw();
  }

  Klepsydra* k = nullptr;
};

TEST_F(HourglassDrawing, SandMovesFromTheUpperToTheLowerChamberOverACycle) {
  struct Case {
    float progress;
    bool upper, lower;
    const char* what;
  };
  const Case cases[] = {
      {0, false, true, "upside down at the start: the full chamber is at the bottom"},
      {0.3f, true, false, "upright, nothing run down"},
      {0.65f, true, true, "half below"},
      {0.999f, false, true, "all below"},
  };
  for (const Case& c : cases) {
    drawAt(c.progress);
    EXPECT_EQ(upperSand(), c.upper) << c.what;
    EXPECT_EQ(lowerSand(), c.lower) << c.what;
  }
  drawAt(0.3f);
  EXPECT_EQ(WindowDrawing::colourAt(32, 45), 0u) << "no stream before the sand moves";
  // At y 36 the point is just below the neck and above the half-full lower pile, so only the
  // stream can colour it.
  drawAt(0.65f);
  EXPECT_EQ(WindowDrawing::colourAt(32, 36), 0xff0000u) << "the stream below the neck";
}

}  // namespace
