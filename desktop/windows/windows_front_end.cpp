// desktop/windows/windows_front_end.cpp - Vivarion's callbacks: display, input, idle sleep, developer keys.
#include "desktop/windows/windows_front_end.h"

#include "desktop/app/app_shell.h"
#include "desktop/app/desktop_text_input.h"
#include "desktop/app/glut_input.h"
#include "desktop/app/typed_key.h"
#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/render/process_hooks.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/windows/platform/win32_timing.h"
#include "desktop/windows/vr/glut_game_input.h"
#include <GL/freeglut.h>

namespace {

// Passes GLUT's callbacks on to the GUI, with one shared WindowsFrontEnd as the memory between
// them. The first display registers the other callbacks and starts the GUI. Each display clears
// idleCount and ends sleep, while each idle call raises the count until sleep begins. Typed keys
// go to game input, text input, the GUI and the developer keys in turn, until one takes them.
// Mouse callbacks edit a single pointer record, and buttonHeld and hovering tell which touch is
// open on it.
constexpr int GLUT_WHEEL_UP = 3, GLUT_WHEEL_DOWN = 4;

WindowsFrontEnd makeInitial() {
  WindowsFrontEnd s;
  s.mouse.id = GlutInputState::MOUSE_ID;
  s.mouse.type = GUIPointerEvent::Mouse;
  return s;
}

double secondsNow() {
  int64_t count = 0, frequency = 1;
  win32::QueryPerformanceCounter(&count);
  win32::QueryPerformanceFrequency(&frequency);
  // Ticks over ticks per second: 25,000,000 at a frequency of 10,000,000 is 2.5 seconds.
  return static_cast<double>(count) / static_cast<double>(frequency);
}

void registerCallbacks(WindowsFrontEnd& s) {
  glutReshapeFunc(windowsReshape);
  glutKeyboardFunc(windowsKeyboard);
  glutKeyboardUpFunc(windowsKeyboardUp);
  glutSpecialFunc(windowsSpecial);
  glutSpecialUpFunc(windowsSpecialUp);
  glutMouseFunc(windowsMouse);
  glutMotionFunc(windowsMotion);
  glutPassiveMotionFunc(windowsPassiveMotion);
  glutMultiButtonFunc(windowsMultiButton);
  glutMultiMotionFunc(windowsMultiMotion);
  s.callbacksRegistered = true;
}

void firstDisplay(WindowsFrontEnd& s) {
  registerCallbacks(s);
  guiInit(frontEndScreen(s.options, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)), s.argc, s.argv);
  // A held key then gives one press and one release instead of a stream of presses.
  glutIgnoreKeyRepeat(1);
  glutGameInput().announce();
  if (s.options.idleCallback) glutIdleFunc(windowsIdle);
  if (!s.options.openText.empty()) guiScheduleScript(s.options.openText);
}

// Keys nothing else took.
void developerKey(WindowsFrontEnd& s, unsigned char key) {
  switch (key) {
    case '@':
      appToggleFullScreen(s.fullScreen, s.screenWidth, s.screenHeight);
      break;
    case 'C':
    case 'M':
      CTexture::purgeUnused();
      break;
    case 'c':
      CTexture::printCache();
      break;
    case '~':
      s.limiter.enabled = !s.limiter.enabled;
      break;
    default:
      break;
  }
}

void setPosition(GUIPointerEvent& e, int x, int y) {
  e.x = static_cast<float>(x);
  e.y = static_cast<float>(y);
}

// A touch of its own pointer: its id and place on the mouse record's other fields.
GUIPointerEvent touchEvent(int id, int x, int y) {
  GUIPointerEvent e = windowsFrontEnd().mouse;
  e.id = static_cast<uint64_t>(id);
  e.type = GUIPointerEvent::Finger;
  e.pressure = 1;
  e.button = 0;
  setPosition(e, x, y);
  return e;
}

}  // namespace

WindowsFrontEnd& windowsFrontEnd() {
  static WindowsFrontEnd s = makeInitial();
  return s;
}

// Assigns over the same object, so references already taken from windowsFrontEnd stay valid.
void resetWindowsFrontEnd() { windowsFrontEnd() = makeInitial(); }

void readWindowsOptions(int argc, char** argv) {
  FrontEndOptions& o = windowsFrontEnd().options;
  parseFrontEndOptions(argc, argv, o, false);
  guiFontFamilies = o.fontFamilies;
}

void windowsDisplay() {
  WindowsFrontEnd& s = windowsFrontEnd();
  s.idleCount = 0;
  // Waking comes before the step and the render, so the application is resumed by the time they
  // run.
  if (s.sleeping) {
    s.sleeping = false;
    appResumeFromSleep();
  }
  if (!s.callbacksRegistered) firstDisplay(s);
  advanceFixedStep();
  guiRender();
  // Without the idle callback nothing else asks for frames, and the GUI's start-up alone takes several.
  if (!s.options.idleCallback && guiWantsFrame()) appPostRedisplay();
  glutSwapBuffers();
  const double sleep = s.limiter.frameDone(secondsNow());
  // Cut to whole milliseconds: 0.0125 seconds sleeps 12.
  if (sleep > 0) win32::Sleep(static_cast<unsigned>(sleep * 1000));
}

void windowsReshape(int width, int height) {
  // A minimised window can report a zero size; the GUI then keeps its last screen.
  if (width == 0 || height == 0) return;
  WindowsFrontEnd& s = windowsFrontEnd();
  guiResize(frontEndScreen(s.options, width, height));
  if (s.redrawOnResize && !s.sleeping) windowsDisplay();
}

void windowsKeyboard(unsigned char key, int, int) {
  WindowsFrontEnd& s = windowsFrontEnd();
  if (glutGameInput().key(key, true)) return;
  if (desktopTextInput().keyPressed(key)) return;
  const int modifiers = glutGetModifiers();
  bool taken = false;
  // guiKey stands left of the || so that every byte is delivered, even after an earlier one was
  // taken; the other order would cut a multi-byte character short. The cast keeps bytes above 127
  // from turning negative.
  for (char byte : typedKeyUtf8(key)) taken = guiKey(static_cast<unsigned char>(byte), modifiers) || taken;
  if (taken) return;
  developerKey(s, key);
}

void windowsKeyboardUp(unsigned char key, int, int) { glutGameInput().key(key, false); }

void windowsSpecial(int key, int, int) {
  const int modifiers = glutGetModifiers();
  // With a modifier held the arrows stay GUI keys even while game input is on.
  if (glutGameInput().specialKey(key, true, modifiers)) return;
  // The offset keeps special keys apart from characters: GLUT's F1 is 1, which is also the code of
  // Ctrl+A.
  guiKey(key + GLUT_SPECIAL_KEY_BASE, modifiers);
}

// Without the modifiers: a button pressed alone is released even if Shift came meanwhile.
void windowsSpecialUp(int key, int, int) { glutGameInput().specialKey(key, false, 0); }

void windowsMouse(int button, int state, int x, int y) {
  WindowsFrontEnd& s = windowsFrontEnd();
  setPosition(s.mouse, x, y);
  if (state == GLUT_UP) {
    if (s.buttonHeld) {
      guiPointerEnded(1, &s.mouse);
      s.buttonHeld = false;
    }
    return;
  }
  if (state != GLUT_DOWN) return;
  if (button == GLUT_WHEEL_UP || button == GLUT_WHEEL_DOWN) {
    // An id of its own: with the mouse's, the step would end a held button's touch.
    GUIPointerEvent wheel = s.mouse;
    wheel.id = GlutInputState::WHEEL_ID;
    wheel.type = GUIPointerEvent::MouseWheel;
    wheel.button = button;
    wheel.pressure = 1;
    guiPointerBegin(1, &wheel);
    guiPointerEnded(1, &wheel);
    return;
  }
  // A second button while one is held is the same touch.
  if (s.buttonHeld) return;
  s.mouse.button = button == GLUT_RIGHT_BUTTON ? 1 : button == GLUT_MIDDLE_BUTTON ? 2 : 0;
  // Hovering is an open touch with the mouse's own id, so it has to end before the press begins
  // another. It ends with the hover pressure of -1, and the record is then put back.
  if (s.hovering) {
    const GUIPointerEvent saved = s.mouse;
    s.mouse.pressure = -1;
    guiPointerEnded(1, &s.mouse);
    s.mouse = saved;
    s.hovering = false;
  }
  s.mouse.pressure = 1;
  guiPointerBegin(1, &s.mouse);
  s.buttonHeld = true;
}

void windowsMotion(int x, int y) {
  WindowsFrontEnd& s = windowsFrontEnd();
  setPosition(s.mouse, x, y);
  s.mouse.pressure = 1;
  if (s.buttonHeld) guiPointerMoved(1, &s.mouse);
}

void windowsPassiveMotion(int x, int y) {
  WindowsFrontEnd& s = windowsFrontEnd();
  if (s.buttonHeld) return;
  setPosition(s.mouse, x, y);
  s.mouse.pressure = -1;
  // The first move without a button opens the hover touch; later moves only continue it, until a
  // press closes it.
  if (!s.hovering) {
    guiPointerBegin(1, &s.mouse);
    s.hovering = true;
  }
  guiPointerMoved(1, &s.mouse);
}

void windowsMultiButton(int id, int x, int y, int, int state) {
  WindowsFrontEnd& s = windowsFrontEnd();
  // Starting from INT_MAX, a first press with id 0 is taken for the mouse, and id 1 after it is a
  // touch. The release of id 0 resets the value, so the next press is taken for the mouse again.
  if (state == GLUT_DOWN && id < s.mousePointerId) {
    s.mousePointerId = id;
    return;
  }
  if (id == s.mousePointerId) {
    if (state == GLUT_UP) s.mousePointerId = INT_MAX;
    return;
  }
  const GUIPointerEvent e = touchEvent(id, x, y);
  if (state == GLUT_DOWN)
    guiPointerBegin(1, &e);
  else if (state == GLUT_UP)
    guiPointerEnded(1, &e);
}

void windowsMultiMotion(int id, int x, int y) {
  if (id == windowsFrontEnd().mousePointerId) return;
  const GUIPointerEvent e = touchEvent(id, x, y);
  guiPointerMoved(1, &e);
}

void windowsIdle() {
  WindowsFrontEnd& s = windowsFrontEnd();
  s.idleCount++;
  if (s.idleCount > GlutInputState::IDLE_CALLS_BEFORE_SLEEP) {
    if (s.callbacksRegistered && !s.sleeping && s.options.idleCallback) {
      s.sleeping = true;
      appPauseForSleep();
    }
    // Holds the count at the limit. With a limit of 2, the third call reaches 3, starts the sleep
    // and steps back to 2, so the count cannot grow without end.
    s.idleCount--;
  }
  // Asked for even while asleep, because only a display ends the sleep.
  appPostRedisplay();
  if (s.sleeping) {
    win32::Sleep(GlutInputState::SLEEP_MICROSECONDS / 1000);
    return;
  }
  if (!s.guiQuit && !appMainLoopLeft()) guiIdle();
}

void windowsClose() {
  WindowsFrontEnd& s = windowsFrontEnd();
  // Now, while the window and its GL context still exist: the main loop returns without them.
  if (!s.guiQuit) guiShutdown();
  // Keeps windowsIdle from calling guiIdle after the shutdown, and a second close from shutting
  // down twice.
  s.guiQuit = true;
  if (guiServices().leaveMainLoop) guiServices().leaveMainLoop();
}
