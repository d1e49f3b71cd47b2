// tests/viewer/app/frame_meter_gl_test.cpp - the frame meter's text drawn over the view: white, at the bottom left, nowhere else.
#include "canvas/canvas_window_container.h"
#include "sim/simulator/simulator.h"
#include "tests/shell/fixed_pacing_clock.h"
#include "tests/viewer/scene/glut_test_window.h"
#include "viewer/app/vandor_display.h"
#include "viewer/scene/canvas_drawing_overlay.h"
#include <GL/gl.h>

namespace {

// The overlay is given the root canvas and the display is connected to it in the constructor, so
// what the display puts on the canvas is drawn by drawOverlay().
struct MeterOverView : PixelWindow {
  MeterOverView() {
    simulator.init();
    display.setRootCanvas(&root);
  }
  Simulator simulator;
  FixedPacingClock clock;
  CanvasWindowContainer root;
  CanvasDrawingOverlay overlay{&root, &root, CanvasDrawingOverlay::FOREGROUND, false};
  VandorDisplay display{simulator, clock};
};

TEST_F(MeterOverView, TheRateIsWrittenInWhiteAtTheBottomLeft) {
  overlay.drawOverlay(W, H);
  EXPECT_EQ(litIn(0, W, 0, H), 0) << "nothing before the meter is on";
  display.setFpsvisible(1);
  // The rate is handed over directly, so the text does not depend on how fast frames are really
  // drawn.
  display.rateChanged(5678);
  overlay.drawOverlay(W, H);
  const int bottomLeft = litIn(0, W / 2, H / 2, H);
  EXPECT_GT(bottomLeft, 20);
  EXPECT_EQ(litIn(0, W, 0, H / 2), 0);
  EXPECT_EQ(litIn(W / 2, W, 0, H), 0);
  display.setFpsvisible(0);
  // The overlay draws on top of what is there and erases nothing, so the old text must be cleared
  // before checking that no new text appears.
  glClear(GL_COLOR_BUFFER_BIT);
  overlay.drawOverlay(W, H);
  EXPECT_EQ(litIn(0, W, 0, H), 0);
}

}  // namespace
