// tests/desktop/gui/gui_window_drawing.h - WindowDrawing, the test window set up for drawing a GUI tree in window pixels.
#pragma once

#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/gui/core/gui_root.h"
#include "tests/desktop/render/window_pixels.h"

// WindowPixels that also empties the GUI's clip stack at the end.
struct WindowDrawing : WindowPixels {
  void end() {
    clipReset();
    WindowPixels::end();
  }
};

namespace guitest {

// Base, a GUI fixture, with its root replaced by one of the test window's size (the old root's
// children moved over), drawing into the cleared window.
template <class Base>
class OnWindow : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    GUIRoot* windowRoot = new GUIRoot(glwindow::kWidth, glwindow::kHeight);
    while (!this->root->getChildren().empty()) windowRoot->addChild(this->root->getChildren().front());
    this->root->decref();
    this->root = windowRoot;
    window.begin();
  }
  void TearDown() override {
    window.end();
    Base::TearDown();
  }
  WindowDrawing window;
};

}  // namespace guitest
