// desktop/app/usable_screen_area.cpp - the usable area from the screen record.
#include "desktop/app/usable_screen_area.h"

#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_screen.h"
#include <algorithm>

// Turns the screen record's safe rectangle into the usable area and the insets around it. If
// either safe side is zero or less, the whole screen counts.
Rectf usableScreenArea(const GUIScreen& s) {
  if (s.safeWidth <= 0 || s.safeHeight <= 0) return {0, 0, float(s.width), float(s.height)};
  return {float(s.safeX), float(s.safeY), float(s.safeWidth), float(s.safeHeight)};
}

Rectf usableScreenArea() { return usableScreenArea(guiCurrentScreen()); }

// With width 1000, safeX 40 and safeWidth 900, left is 40 and right 1000 - 940 = 60.
GUIMargins screenInsets(const GUIScreen& s) {
  const Rectf r = usableScreenArea(s);
  return {std::max(0.0f, r.x), std::max(0.0f, r.y), std::max(0.0f, float(s.width) - (r.x + r.width)),
          std::max(0.0f, float(s.height) - (r.y + r.height))};
}
