// desktop/app/linux/glut_front_end.h - zylotica-animora's window: start-up, the display, reshape, keyboard and close callbacks, frame pacing.
//
// The mouse, special-key and idle callbacks are the shared ones of
// desktop/app/glut_input.h; this file adds what only this program does. The
// first display installs them, hands the screen to guiInit and the -o text to
// guiScheduleScript; every display advances the fixed-step clock (-F, -f),
// renders, shows the frame and then sleeps what is left of the frame period.
// GLUT thread only.
#pragma once

#include "desktop/app/frame_limiter.h"
#include "desktop/app/front_end_options.h"

struct FrontEndState {
  FrontEndOptions options;
  FrameLimiter limiter;
  int argc = 0;
  char** argv = nullptr;  // as glutInit left them, for guiInit
  bool initialised = false;
  bool fullScreen = false;
  int screenWidth = 0, screenHeight = 0;  // of the display, for the full-screen toggle
};

FrontEndState& frontEndState();
// Back to the start-up values (tests).
void resetFrontEndState();

// Takes the parsed options: the clock's fixed step, the font families, the limiter.
void applyFrontEndOptions(const FrontEndOptions& options);

// The GLUT callbacks.
void frontEndDisplay();
void frontEndReshape(int width, int height);
void frontEndKeyboard(unsigned char key, int x, int y);

// The whole program after the application's hooks are installed: the window,
// the main loop, the GUI's shutdown; the exit status.
int runFrontEnd(int argc, char** argv);
