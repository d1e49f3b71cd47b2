// desktop/app/usable_screen_area.h - the part of the screen not covered by bars or bezels, and the insets around it.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/core/gui_margin_handling.h"

struct GUIScreen;

// The GUI's current screen's usable area in screen pixels; the whole screen when it gives none.
Rectf usableScreenArea();
Rectf usableScreenArea(const GUIScreen& screen);
// The distances from each side of the usable area to the screen's edge.
GUIMargins screenInsets(const GUIScreen& screen);
