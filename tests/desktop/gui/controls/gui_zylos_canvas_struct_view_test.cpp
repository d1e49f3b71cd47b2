// tests/desktop/gui/controls/gui_zylos_canvas_struct_view_test.cpp - a structure view shown in a canvas control: background and body reach the window.
#include "desktop/gui/controls/gui_zylos_canvas.h"

#include <memory>

#include "canvas/color_defs.h"
#include "canvas/struct_view.h"
#include "model/geno.h"
#include "sim/population/live_library.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/sim/simulator_files.h"

namespace {

// A structure view filling a 48 × 48 control at (8, 8) of the window.
class StructViewOnCanvas : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    makeSimulator();
    window.begin();
    colors.cdef_sback = 0x102030;
    colors.cdef_wxcreat = 0x00FF00;
    view = std::make_unique<StructView>(*simulator->getPopulations().getPopulation(0), &colors);
    root = new GUIRoot(glwindow::kWidth, glwindow::kHeight);
    auto* canvas = new GUIZylosCanvas(view.get());
    canvas->setRect(8, 8, 48, 48);
    root->addChild(canvas);
    canvas->decref();
    root->layoutIfNeeded();
  }
  void TearDown() override {
    root->decref();
    view.reset();
    window.end();
  }

  WindowDrawing window;
  ColorValues colors;
  std::unique_ptr<StructView> view;
  GUIRoot* root = nullptr;
};

}  // namespace

TEST_F(StructViewOnCanvas, TheBackgroundFillsTheControlAndTheBodyCrossesItsCentre) {
  Geno g("//0\np:\np:2\nj:0,1\n");
  ASSERT_EQ(view->setGeno(&g), 0) << log.text();
  root->draw();
  EXPECT_EQ(WindowDrawing::colourAt(10, 10), 0x302010u) << "table entry 5, red in its low byte";
  EXPECT_EQ(WindowDrawing::colourAt(4, 4), 0u) << "nothing outside the control";
  int body = 0;  // the stick through the body centre, the camera's target, is not faded
  for (int y = 30; y <= 34; y++)
    for (int x = 30; x <= 34; x++) body += WindowDrawing::colourAt(x, y) == 0x00FF00u;
  EXPECT_GT(body, 0);
}
