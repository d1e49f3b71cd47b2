// tests/viewer/scene/canvas_drawing_overlay_test.cpp - an overlay's direct redraws, its compiled list and its replay, and the first sizing.
#include "viewer/scene/canvas_drawing_overlay.h"

#include "canvas/canvas_drawing.h"
#include "tests/viewer/scene/glut_test_window.h"
#include <GL/gl.h>

namespace {

// A red square at (10, 10), 20 × 20, with a line of text; counts its draws.
struct RedSquare : CanvasDrawing {
  // A replayed list doesn't come through here, so draws tells real drawing from replay.
  void draw() override {
    draws++;
    CanvasDrawing_Impl* c = drawingImpl();
    c->setColor(255, 0, 0);
    c->fillRect(10, 10, 20, 20);
    if (withText) {
      c->moveTo(50, 0);
      c->drawText("Wm", -1, -1);
    }
  }
  int draws = 0;
  bool withText = false;
};

struct Overlay : PixelWindow {
  // The drawing's draws over n frames.
  int frames(int n) {
    const int before = square.draws;
    for (int i = 0; i < n; i++) overlay.drawOverlay(W, H);
    return square.draws - before;
  }
  RedSquare square;
  // Declared after square, whose address it takes, so it is built later and destroyed earlier.
  CanvasDrawingOverlay overlay{&square, nullptr, CanvasDrawingOverlay::FOREGROUND, true};
};

TEST_F(Overlay, AStaticPictureIsDrawn99TimesCompiledOnTheNextAndReplayedAfter) {
  EXPECT_EQ(frames(99), 99);
  EXPECT_EQ(overlay.displayList, 0u);
  // The hundredth frame compiles the list, which still takes one call of the drawing.
  EXPECT_EQ(frames(1), 1);
  EXPECT_NE(overlay.displayList, 0u);
  EXPECT_EQ(overlay.redrawCount, 100);
  // Wipes what the earlier frames left, so red at (20, 20) can only come from the list.
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(frames(50), 0);
  EXPECT_EQ(redAt(20, 20), 255);  // the replayed list drew it
  EXPECT_EQ(redAt(40, 20), 0);
  EXPECT_EQ(overlay.redrawCount, 100);
}

TEST_F(Overlay, ARefreshRequestStartsTheCountAgain) {
  EXPECT_EQ(frames(50), 50);
  overlay.refresh();
  EXPECT_EQ(frames(99), 99);
  // Of these two frames, the hundredth since the refresh draws while compiling and the next
  // replays, hence 1.
  EXPECT_EQ(frames(2), 1);
  // Now a list exists; two requests in a row drop back to the same full count of 100 as one would.
  overlay.refresh();
  overlay.refresh();
  EXPECT_EQ(frames(100), 100);
  EXPECT_EQ(frames(10), 0);
}

TEST_F(Overlay, AnUncachedOverlayIsAlwaysDrawn) {
  overlay.cacheInList = false;
  EXPECT_EQ(frames(150), 150);
  EXPECT_EQ(overlay.displayList, 0u);
}

TEST_F(Overlay, TheFirstDrawSizesTheDrawingToTheViewAndLeavesNoScissor) {
  // Switched on beforehand so that the check below shows the draw turning it off.
  glEnable(GL_SCISSOR_TEST);
  overlay.drawOverlay(W, H);
  EXPECT_EQ(square.width, W);
  EXPECT_EQ(square.height, H);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  // A size set after the first draw has to survive the next one, so 5 stays rather than W.
  square.resize(5, 5);
  overlay.drawOverlay(W, H);
  EXPECT_EQ(square.width, 5);
}

TEST_F(Overlay, TextFirstDrawnWhileCompilingIsReplayed) {
  frames(99);
  // Text starts only after 99 direct frames, so its very first drawing falls inside the list's
  // compilation.
  square.withText = true;
  frames(1);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  glClear(GL_COLOR_BUFFER_BIT);
  frames(1);
  // The square ends at x = 30, so lit pixels from x = 50 on belong to the text.
  EXPECT_GT(litIn(50, W, 0, 21), 0);
}

}  // namespace
