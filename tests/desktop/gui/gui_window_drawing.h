// tests/desktop/gui/gui_window_drawing.h - WindowDrawing, the test window set up for drawing a GUI tree in window pixels.
#pragma once

#include "desktop/gui/gui_clip_stack.h"
#include "tests/desktop/render/window_pixels.h"

// WindowPixels that also empties the GUI's clip stack at the end.
struct WindowDrawing : WindowPixels {
  void end() {
    clipReset();
    WindowPixels::end();
  }
};
