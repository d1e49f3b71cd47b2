// desktop/app/front_end_options.h - FrontEndOptions, the window, screen and pacing settings of the desktop programs' command lines.
//
// Every argument that begins with "-" is looked at, later ones override
// earlier ones, unknown letters are ignored. Numbers are read from the start
// of the value; a value that does not begin with a number reads as 0.
#pragma once

#include "desktop/gui/core/gui_screen.h"
#include <string>

struct FrontEndOptions {
  static constexpr float DEFAULT_FRAME_PERIOD = 1.0f / 60;

  int width = 0, height = 0;  // the caller sets half the screen before parsing
  std::string title = "Zylotica Animora";
  std::string fontFamilies;  // -font=; empty: the glyph cache's own default
  int dpi = 100;
  int margins[4] = {0, 0, 0, 0};  // left, top, right, bottom
  bool idleCallback = true;       // -p0: none
  bool frameLimiter = true;       // -f clears it
  float framePeriod = DEFAULT_FRAME_PERIOD;  // seconds
  // -F / -f: the application clock's fixed frame rate; negative: not given, 0: the clock stands still.
  float fixedRate = -1;
  std::string openText;  // -o: handed to the running show as a file to open
  int navigationMode = 0;  // 0 .. 4
};

// Fills options from argv[1] onward. An -f or -F whose value does not begin
// with a digit is a file for the application, not a frame option. Without
// frameOptions (the Windows edition) -F, -f and -L are not read at all.
void parseFrontEndOptions(int argc, char** argv, FrontEndOptions& options, bool frameOptions = true);

// The screen of a window of that size: usable area inside the margins, dpi
// and navigation mode from the options, the other fields 0.
GUIScreen frontEndScreen(const FrontEndOptions& options, int width, int height);
