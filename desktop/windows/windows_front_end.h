// desktop/windows/windows_front_end.h - Vivarion's GLUT front end: its state and callbacks.
//
// Pointer events go straight to the GUI entry points (no recording or
// replay). The display callback installs the other callbacks on its first
// call and hands the screen and arguments to guiInit; each display renders,
// shows the frame and, with the limiter on, sleeps the rest of 1/60 s. The
// idle callback always asks for the next frame; after more than two idle
// calls without a display the front end sleeps (the application paused,
// its sound suspended) until the next display wakes it. GLUT reports the
// mouse also as a multi-touch pointer: the lowest pointer id seen is taken
// for the mouse and ignored there. Closing the window tears the GUI and the
// application down at once and leaves the main loop. GLUT thread only.
#pragma once

#include "desktop/app/frame_limiter.h"
#include "desktop/app/front_end_options.h"
#include "desktop/gui/core/gui_pointer_event.h"
#include <climits>

// The idle calls before sleep and the sleep's length are the Linux front end's (glut_input.h).
struct WindowsFrontEnd {
  FrontEndOptions options;  // dpi: the screen's until -P
  FrameLimiter limiter;     // 60 frames per second
  int argc = 0;
  char** argv = nullptr;  // as glutInit left them, for guiInit
  int screenWidth = 0, screenHeight = 0;
  bool callbacksRegistered = false;
  bool sleeping = false;
  bool redrawOnResize = false;
  bool fullScreen = false;
  bool guiQuit = false;  // the window was closed: the GUI and the application are torn down
  int idleCount = 0;  // idle calls since the last display
  bool buttonHeld = false;
  bool hovering = false;
  GUIPointerEvent mouse;  // the mouse's one record
  int mousePointerId = INT_MAX;  // the lowest multi-touch id seen: the mouse's
};

WindowsFrontEnd& windowsFrontEnd();
// Back to the start-up values (tests).
void resetWindowsFrontEnd();
// Vivarion's options over the current ones: no frame-rate letters; -font= sets guiFontFamilies.
void readWindowsOptions(int argc, char** argv);

// The GLUT callbacks.
void windowsDisplay();
void windowsReshape(int width, int height);
void windowsKeyboard(unsigned char key, int x, int y);
void windowsKeyboardUp(unsigned char key, int x, int y);
void windowsSpecial(int key, int x, int y);
void windowsSpecialUp(int key, int x, int y);
void windowsMouse(int button, int state, int x, int y);
void windowsMotion(int x, int y);
void windowsPassiveMotion(int x, int y);
void windowsMultiButton(int id, int x, int y, int button, int state);
void windowsMultiMotion(int id, int x, int y);
void windowsIdle();
void windowsClose();
