// desktop/app/glut_input.cpp - GLUT events to GUI pointer events and keys; the idle wait and sleep.
#include "desktop/app/glut_input.h"

#include "desktop/app/app_shell.h"
#include "desktop/app/gui_recording.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_services.h"
#include <GL/freeglut.h>
#include <unistd.h>

namespace {

// Translates GLUT's callbacks into pointer and key calls on guiRecording() and puts the
// application to sleep when its window stops being drawn. All callbacks share the one record from
// glutInputState(). A mouse with no button down is sent as a hovering pointer with pressure -1,
// which ends before a press begins. Sleep starts in the idle callback and ends in
// glutInputFrameShown(), which must therefore run on every display.
constexpr int GLUT_BUTTON_STATE_DOWN = 0, GLUT_BUTTON_STATE_UP = 1;
// freeglut reports wheel steps as presses of these two button numbers.
constexpr int GLUT_WHEEL_UP = 3, GLUT_WHEEL_DOWN = 4;

GlutInputState makeInitial() {
  GlutInputState s;
  s.mouseEvent.id = GlutInputState::MOUSE_ID;
  s.mouseEvent.type = GUIPointerEvent::Mouse;
  s.wheelEvent.id = GlutInputState::WHEEL_ID;
  s.wheelEvent.type = GUIPointerEvent::MouseWheel;
  return s;
}

void takeMouse(int x, int y) {
  GlutInputState& s = glutInputState();
  s.mouseEvent.x = static_cast<float>(x);
  s.mouseEvent.y = static_cast<float>(y);
  const int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
  // Maps the window to -1..1 on both axes: x = 600 in a window 800 wide gives 0.5. A window
  // without size keeps the previous value, which avoids a division by zero.
  if (w > 0 && h > 0)
    s.normalizedMouse = Vec2f{static_cast<float>(x) / static_cast<float>(w) * 2 - 1,
                              static_cast<float>(y) / static_cast<float>(h) * 2 - 1};
}

// Sends a hover begin or end with the mouse record, which is left as it was.
template <class Send>
void withHoverRecord(Send send) {
  GlutInputState& s = glutInputState();
  const GUIPointerEvent saved = s.mouseEvent;
  s.mouseEvent.pressure = -1;
  send(&s.mouseEvent);
  s.mouseEvent = saved;
}

}  // namespace

GlutInputState& glutInputState() {
  static GlutInputState s = makeInitial();
  return s;
}

void resetGlutInputState() { glutInputState() = makeInitial(); }

void appMouseCallback(int button, int state, int x, int y) {
  GlutInputState& s = glutInputState();
  takeMouse(x, y);
  // GLUT numbers the middle button 1 and the right one 2; the GUI event has them the other way
  // round. Every other button counts as 0.
  s.mouseEvent.button = button == GLUT_MIDDLE_BUTTON ? 2 : button == GLUT_RIGHT_BUTTON ? 1 : 0;
  if (state == GLUT_BUTTON_STATE_UP) {
    // A release with no press on record is dropped, so the GUI gets no end without a begin.
    if (s.mouseDown) {
      guiRecording().pointerEnded(1, &s.mouseEvent);
      s.mouseDown = false;
    }
    return;
  }
  if (state != GLUT_BUTTON_STATE_DOWN) return;
  if (button == GLUT_WHEEL_UP || button == GLUT_WHEEL_DOWN) {
    s.wheelEvent.x = s.mouseEvent.x;
    s.wheelEvent.y = s.mouseEvent.y;
    s.wheelEvent.button = button;
    s.wheelEvent.pressure = 1;
    // A wheel step has no duration, so it begins and ends at once, under its own pointer id.
    guiRecording().pointerBegin(1, &s.wheelEvent);
    guiRecording().pointerEnded(1, &s.wheelEvent);
    return;
  }
  // A second button pressed while one is held begins no new pointer.
  if (!s.mouseDown) {
    // The hover uses the same pointer id as the press, so it has to end before the press can
    // begin.
    if (s.hovering) {
      withHoverRecord([](const GUIPointerEvent* e) { guiRecording().pointerEnded(1, e); });
      s.hovering = false;
    }
    s.mouseEvent.pressure = 1;
    guiRecording().pointerBegin(1, &s.mouseEvent);
  }
  s.mouseDown = true;
}

void appMotionCallback(int x, int y) {
  GlutInputState& s = glutInputState();
  takeMouse(x, y);
  s.mouseEvent.pressure = 1;
  if (s.mouseDown) guiRecording().pointerMoved(1, &s.mouseEvent);
}

void appPassiveMotionCallback(int x, int y) {
  GlutInputState& s = glutInputState();
  takeMouse(x, y);
  s.mouseEvent.pressure = -1;
  if (s.mouseDown) return;
  // The first motion sends a begin and then, below, also the move, so the GUI has the position at
  // once.
  if (!s.hovering) {
    s.hovering = true;
    withHoverRecord([](const GUIPointerEvent* e) { guiRecording().pointerBegin(1, e); });
  }
  guiRecording().pointerMoved(1, &s.mouseEvent);
}

void appSpecialKeyCallback(int key, int, int) {
  // The offset keeps special keys apart from character codes: F1, which is 1 in GLUT, arrives as
  // 4097, the value of GLDisplay::MENU_KEY.
  guiRecording().keyPressed(key + GLUT_SPECIAL_KEY_BASE, glutGetModifiers());
}

void appCloseCallback() {
  // Stopped first, so the recording has ended whatever quit does.
  guiRecording().stopRecording();
  if (glutInputState().quit) glutInputState().quit();
}

void appIdleCallback() {
  GlutInputState& s = glutInputState();
  if (s.redisplayAsked) {
    const int before = s.idleCount;
    s.idleCount++;
    // The count goes 1, 2, 3 over three idle calls without a frame, and the third passes the limit
    // of 2.
    if (s.idleCount > GlutInputState::IDLE_CALLS_BEFORE_SLEEP) {
      if (s.callbacksInstalled && !s.sleeping && s.pauseWhenIdle) {
        s.sleeping = true;
        appPauseForSleep();
      }
      // Held at the limit, the count cannot grow without end, and pauseWhenIdle switched on later
      // takes effect at the next idle call.
      s.idleCount = before;
    }
  }
  // Also taken by the call that has just gone to sleep, so a sleeping application runs no GUI idle
  // work.
  if (s.sleeping) {
    usleep(GlutInputState::SLEEP_MICROSECONDS);
    return;
  }
  // Runs before the question below, so a change made by the idle work can still ask for its frame
  // in this call.
  guiRecording().idle();
  if (guiWantsFrame())
    appPostRedisplay();
  else if (!s.redisplayAsked)
    // GLUT calls this again at once: without the wait an unchanging screen would keep a core busy.
    usleep(GlutInputState::IDLE_WAIT_MICROSECONDS);
}

void glutInputFrameShown() {
  GlutInputState& s = glutInputState();
  s.redisplayAsked = false;
  s.idleCount = 0;
  if (!s.sleeping) return;
  s.sleeping = false;
  appResumeFromSleep();
}

void appPauseForSleep() {
  const GUIServices& services = guiServices();
  if (services.appPause) services.appPause();
  if (services.appSetSoundSuspended) services.appSetSoundSuspended(true);
}

void appResumeFromSleep() {
  const GUIServices& services = guiServices();
  if (services.appSetSoundSuspended) services.appSetSoundSuspended(false);
  if (services.appResume) services.appResume();
}

void installGlutCallbacks() {
  glutMouseFunc(appMouseCallback);
  glutMotionFunc(appMotionCallback);
  glutPassiveMotionFunc(appPassiveMotionCallback);
  glutSpecialFunc(appSpecialKeyCallback);
  glutKeyboardUpFunc([](unsigned char, int, int) {});
  glutSpecialUpFunc([](int, int, int) {});
  glutCloseFunc(appCloseCallback);
  glutIdleFunc(appIdleCallback);
  // The idle callback does not go to sleep until this is set.
  glutInputState().callbacksInstalled = true;
}
