// tests/desktop/windows/vr/vr_view_in_gui_test.cpp - the stereo view inside a GUI tree leaves the GUI's projection to the controls drawn after it.
#include "desktop/windows/vr/vr_view.h"

#include "desktop/gui/controls/gui_image.h"
#include "desktop/render/gl/gl_viewport.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"

namespace {

// Puts a stereo view in the left half of the window and a green image in the right half under one
// root, draws them in that order, then reads pixels back to see that the image kept its place and
// size.
class ViewInGUI : public guitest::OnWindow<guitest::GUIFixture> {};

TEST_F(ViewInGUI, AControlDrawnAfterTheViewLandsWhereTheGUIPutIt) {
  VRLensSettings settings;
  VRHead head;
  auto* view = new VRView(&settings, &head);
  view->setRect(0, 0, glwindow::kWidth / 2, glwindow::kHeight);
  root->addChild(view);
  view->decref();
  auto* square = new GUIImage;
  square->color2 = 0xff00ff00;
  square->setRect(glwindow::kWidth / 2, glwindow::kHeight / 4, glwindow::kWidth / 4, glwindow::kHeight / 2);
  root->addChild(square);
  square->decref();
  setViewport(0, 0, glwindow::kWidth, glwindow::kHeight);  // as the shell's frame does
  root->draw();
  EXPECT_EQ(view->frameCount(), 1);
  // The square spans x from 1/2 to 3/4 and y from 1/4 to 3/4 of the window, so 5/8 across and 1/2
  // down is its middle.
  EXPECT_EQ(WindowPixels::colourAt(glwindow::kWidth * 5 / 8, glwindow::kHeight / 2), 0x00ff00u);
  EXPECT_EQ(WindowPixels::colourAt(glwindow::kWidth * 7 / 8, glwindow::kHeight / 2), 0u) << "right of the square";
  EXPECT_EQ(WindowPixels::colourAt(glwindow::kWidth * 5 / 8, glwindow::kHeight / 8), 0u) << "above the square";
}

}  // namespace
