// desktop/app/front_end_options.h - FrontEndOptions, the window, screen and pacing settings of the desktop programs' command lines.
//
// Every argument that begins with "-" is looked at, later ones override
// earlier ones, unknown letters are ignored. Numbers are read from the start
// of the value; a value that does not begin with a number reads as 0. A
// number outside its option's range is clamped into it, with a warning.
#pragma once

#include "desktop/gui/core/gui_screen.h"
#include <string>

struct FrontEndOptions {
  static constexpr float DEFAULT_FRAME_PERIOD = 1.0f / 60;
  // X keeps window positions and sides in 16 signed bits; the GL may hold less (frontEndWindowFitsGL).
  static constexpr int MAX_WINDOW_SIDE = GUI_MAX_SCREEN_SIDE;
  static constexpr int MAX_FRAME_RATE = 1000;  // -F, -f, -L

  int width = 0, height = 0;  // 1 .. MAX_WINDOW_SIDE; the caller sets half the screen before parsing
  std::string title = "Zylotica Animora";
  std::string fontFamilies;  // -font=; empty: the glyph cache's own default
  int dpi = 100;                  // 1 .. GUI_MAX_DPI
  int margins[4] = {0, 0, 0, 0};  // left, top, right, bottom; 0 .. MAX_WINDOW_SIDE
  bool idleCallback = true;       // -p0: none
  bool frameLimiter = true;       // -f clears it
  float framePeriod = DEFAULT_FRAME_PERIOD;  // seconds, of 1 .. MAX_FRAME_RATE frames a second
  // -F / -f: the application clock's fixed frame rate, up to MAX_FRAME_RATE;
  // negative: not given, 0: the clock stands still.
  float fixedRate = -1;
  std::string openText;  // -o: handed to the running show as a file to open
  int navigationMode = 0;  // 0 .. 4
};

// Fills options from argv[1] onward. An -f or -F whose value does not begin
// with a digit is a file for the application, not a frame option. Without
// frameOptions (the Windows edition) -F, -f and -L are not read at all.
void parseFrontEndOptions(int argc, char** argv, FrontEndOptions& options, bool frameOptions = true);

// Once the window's GL context is current: false, with an error, when the
// window is larger than the GL can draw (drawing into it would fail inside
// the driver).
bool frontEndWindowFitsGL(const FrontEndOptions& options);

// The screen of a window of that size: usable area inside the margins, dpi
// and navigation mode from the options, the other fields 0.
GUIScreen frontEndScreen(const FrontEndOptions& options, int width, int height);
