// desktop/app/glut_input.h - the GLUT mouse, key and idle callbacks that feed the GUI entry points.
//
// Mouse and wheel become GUIPointerEvent records (one per call), special
// keys become key codes above 4096. GLUT's multi-touch callbacks are not
// used: freeglut's X11 back-end reports every press and motion of every
// pointing device (touch screens too, as emulated pointers) through them
// and then again through the mouse callbacks, so each press would reach
// the GUI twice.
//
// The idle callback asks for a frame only when the GUI wants one
// (guiWantsFrame) and otherwise waits briefly, so an unchanging screen
// costs next to nothing. Each idle call that does not sleep runs the GUI's
// idle entry. When a frame asked for is not drawn for three idle calls (a
// hidden window), it pauses the application and suspends its sound
// (appPause, appSetSoundSuspended) and sleeps until the next display, which
// resumes them in the reverse order. GLUT thread only, which is the GL and
// GUI thread.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/core/gui_pointer_event.h"

struct GlutInputState {
  // Pointer ids of the mouse and of wheel steps; touches keep GLUT's own ids.
  static constexpr uint64_t MOUSE_ID = 1ull << 32, WHEEL_ID = (1ull << 32) + 1;
  static constexpr int IDLE_CALLS_BEFORE_SLEEP = 2;
  static constexpr unsigned SLEEP_MICROSECONDS = 100000;
  // Between idle calls that find nothing to draw: short enough not to delay input noticeably.
  static constexpr unsigned IDLE_WAIT_MICROSECONDS = 10000;

  GUIPointerEvent mouseEvent, wheelEvent;
  bool mouseDown = false;
  bool hovering = false;
  Vec2f normalizedMouse;
  // A redisplay was asked for and the display callback has not run since.
  bool redisplayAsked = false;
  // Idle calls while redisplayAsked.
  int idleCount = 0;
  bool sleeping = false;
  bool pauseWhenIdle = true;
  bool callbacksInstalled = false;
  // Called by the close callback.
  void (*quit)() = nullptr;
};

GlutInputState& glutInputState();
// Back to the start-up values (tests).
void resetGlutInputState();

// The GLUT callbacks.
void appMouseCallback(int button, int state, int x, int y);
void appMotionCallback(int x, int y);
void appPassiveMotionCallback(int x, int y);
void appSpecialKeyCallback(int key, int x, int y);
void appCloseCallback();
void appIdleCallback();
// The display callback's first step: the idle count starts again, and a
// sleeping application wakes (appSetSoundSuspended(false), then appResume).
void glutInputFrameShown();
// Going to sleep while the window is not redrawn: appPause, then appSetSoundSuspended(true).
void appPauseForSleep();
// Waking from it, the reverse: appSetSoundSuspended(false), then appResume.
void appResumeFromSleep();
// Registers the callbacks above on the current window; sets callbacksInstalled.
void installGlutCallbacks();

constexpr int GLUT_SPECIAL_KEY_BASE = 4096;
