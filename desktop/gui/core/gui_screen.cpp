// desktop/gui/core/gui_screen.cpp - turning a screen description upright.
#include "desktop/gui/core/gui_screen.h"

#include <utility>

GUIScreen guiUprightScreen(const GUIScreen& s) {
  GUIScreen g = s;
  const int32_t W = s.width, H = s.height;
  const int32_t x = s.safeX, y = s.safeY, w = s.safeWidth, h = s.safeHeight;
  switch (s.orientation) {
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
