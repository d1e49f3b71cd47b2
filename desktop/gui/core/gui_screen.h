// desktop/gui/core/gui_screen.h - GUIScreen, the screen the platform describes, and the screen as the GUI sees it.
#pragma once

#include <cstdint>

struct GUIScreen {
  int32_t width = 0, height = 0;  // pixels
  int32_t dpi = 0;
  int32_t safeX = 0, safeY = 0, safeWidth = 0, safeHeight = 0;  // not covered by bars or bezels
  int32_t extra = 0;        // passed through, never read here
  int32_t orientation = 0;  // 0 upright, 1 and 3 quarter turns, 2 upside down
  int32_t navigationMode = 0;
};

// X keeps window positions and sides in 16 signed bits.
constexpr int32_t GUI_MAX_SCREEN_SIDE = 32767;
// Beyond this the GUI's text and controls outgrow any screen.
constexpr int32_t GUI_MAX_DPI = 3000;

// The first field of the screen outside its range, or null: sides 0 ..
// GUI_MAX_SCREEN_SIDE, dpi 0 .. GUI_MAX_DPI (0: not known), the usable area's
// numbers within +-GUI_MAX_SCREEN_SIDE, orientation 0 .. 3. In range, no sum
// of the GUI's screen arithmetic overflows.
const char* guiScreenFieldOutOfRange(const GUIScreen& screen);

// The screen turned upright: sides swapped for orientations 1 and 3, the safe
// area rotated with it, orientation 0.
GUIScreen guiUprightScreen(const GUIScreen& screen);
