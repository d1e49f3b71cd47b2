// desktop/app/glut_input.h - the GLUT mouse, touch, key and idle callbacks that feed the GUI entry points.
//
// Mouse and wheel become GUIPointerEvent records (one per call), special
// keys become key codes above 4096. The idle callback keeps frames coming
// and, after three idle calls with no frame drawn (a hidden window), puts
// the application to sleep, freeing unused textures, until the next
// display. GLUT thread only, which is the GL and GUI thread.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/core/gui_pointer_event.h"

struct GlutInputState {
  // Pointer ids of the mouse and of wheel steps; touches keep GLUT's own ids.
  static constexpr uint64_t MOUSE_ID = 1ull << 32, WHEEL_ID = (1ull << 32) + 1;
  static constexpr int IDLE_CALLS_BEFORE_SLEEP = 2;
  static constexpr unsigned SLEEP_MICROSECONDS = 100000;

  GUIPointerEvent mouseEvent, wheelEvent, touchEvent;
  bool mouseDown = false;
  bool hovering = false;
  Vec2f normalizedMouse;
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
void appMultiButtonCallback(int id, int x, int y, int button, int state);
void appMultiMotionCallback(int id, int x, int y);
void appSpecialKeyCallback(int key, int x, int y);
void appCloseCallback();
void appIdleCallback();
// Registers the callbacks above on the current window; sets callbacksInstalled.
void installGlutCallbacks();

// Waits with usleep until at least period seconds passed since the end of the previous period.
void sleepUntilPeriod(double period);

constexpr int GLUT_SPECIAL_KEY_BASE = 4096;
