// desktop/gui/core/gui_screen.cpp - turning a screen description upright.
#include "desktop/gui/core/gui_screen.h"

#include <utility>

// Walks the table in order and stops at the first failure, so a screen with a bad width and a bad
// dpi answers "width". Both limits are themselves allowed.
const char* guiScreenFieldOutOfRange(const GUIScreen& s) {
  struct Range {
    const char* name;
    int32_t GUIScreen::*field;
    int32_t low, high;
  };
  static const Range ranges[] = {
      {"width", &GUIScreen::width, 0, GUI_MAX_SCREEN_SIDE},
      {"height", &GUIScreen::height, 0, GUI_MAX_SCREEN_SIDE},
      {"dpi", &GUIScreen::dpi, 0, GUI_MAX_DPI},
      {"safeX", &GUIScreen::safeX, -GUI_MAX_SCREEN_SIDE, GUI_MAX_SCREEN_SIDE},
      {"safeY", &GUIScreen::safeY, -GUI_MAX_SCREEN_SIDE, GUI_MAX_SCREEN_SIDE},
      {"safeWidth", &GUIScreen::safeWidth, -GUI_MAX_SCREEN_SIDE, GUI_MAX_SCREEN_SIDE},
      {"safeHeight", &GUIScreen::safeHeight, -GUI_MAX_SCREEN_SIDE, GUI_MAX_SCREEN_SIDE},
      {"orientation", &GUIScreen::orientation, 0, 3},
  };
  for (const Range& r : ranges)
    if (s.*r.field < r.low || s.*r.field > r.high) return r.name;
  return nullptr;
}

// Works on a copy, so dpi, extra and navigationMode pass through unchanged.
GUIScreen guiUprightScreen(const GUIScreen& s) {
  GUIScreen g = s;
  const int32_t W = s.width, H = s.height;
  const int32_t x = s.safeX, y = s.safeY, w = s.safeWidth, h = s.safeHeight;
  switch (s.orientation) {
    // The old top edge becomes the right one. A 1000 x 600 screen with safe area (10, 20, 900,
    // 500) becomes 600 x 1000 with (80, 10, 500, 900): the 20 pixels above now lie on the right.
    case 1:
      std::swap(g.width, g.height);
      g.safeX = H - (y + h), g.safeY = x, g.safeWidth = h, g.safeHeight = w;
      break;
    case 2:
      g.safeX = W - (x + w), g.safeY = H - (y + h);
      break;
    case 3:
      std::swap(g.width, g.height);
      g.safeX = y, g.safeY = W - (x + w), g.safeWidth = h, g.safeHeight = w;
      break;
    default:
      break;
  }
  g.orientation = 0;
  return g;
}
