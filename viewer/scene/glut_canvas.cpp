// viewer/scene/glut_canvas.cpp - GLUTCanvas: the GLUT callbacks and what they do to the view and its mouse handler.
#include "viewer/scene/glut_canvas.h"

#include "canvas/canvas_drawing.h"
#include "foundation/platform/clock.h"
#include "foundation/platform/leak_check_at_exit.h"
#include "sim/camera/mouse_input.h"
#include <GL/glut.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Connects a GLUT window to a view and a mouse handler. GLUT's callbacks carry no object, so the
// free functions reach the canvas through this pointer, which the last canvas constructed takes
// over. Buttons enter through wheelMouse, which keeps the middle one for wheel dragging and gives
// the others to mouse, where modifiers and double clicks are added. init has to create the window
// before run registers the callbacks and enters the loop.
GLUTCanvas* currentCanvas = nullptr;

// The step through int64_t lets the count wrap at 32 bits; converting a too large double straight
// to uint32_t is undefined.
uint32_t tickCount() { return uint32_t(int64_t(getWallTime() * 1000.0)); }

void displayCallback() {
  if (currentCanvas) currentCanvas->display();
}
void reshapeCallback(int w, int h) {
  if (currentCanvas) currentCanvas->reshape(w, h);
}
void keyboardCallback(unsigned char key, int, int) {
  if (currentCanvas) currentCanvas->keyboard(key);
}
void mouseCallback(int button, int state, int x, int y) {
  if (currentCanvas) currentCanvas->wheelMouse(button, state, x, y, glutGetModifiers(), tickCount());
}
void motionCallback(int x, int y) {
  if (currentCanvas) currentCanvas->wheelMotion(x, y);
}
void passiveMotionCallback(int x, int y) {
  if (currentCanvas) currentCanvas->passiveMotion(x, y);
}

}  // namespace

GLUTCanvas::GLUTCanvas(CanvasDrawing* view) : SCanvas_Impl(view) { currentCanvas = this; }

GLUTCanvas::~GLUTCanvas() {
  // A canvas constructed later may hold the pointer by now, and it must keep it.
  if (currentCanvas == this) currentCanvas = nullptr;
}

GLUTCanvas* GLUTCanvas::current() { return currentCanvas; }

void GLUTCanvas::init(int& argc, char** argv, const char* title) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(START_SIZE, START_SIZE);
  glutCreateWindow(title);
  checkLeaksAheadOfExitHandlers();  // GLUT's exit handler unloads the GL driver
}

void GLUTCanvas::setFullScreen() {
  fullScreen = true;
  glutFullScreen();
}

void GLUTCanvas::setIdle(void (*idle)()) { glutIdleFunc(idle); }

void GLUTCanvas::run() {
  glutDisplayFunc(displayCallback);
  glutReshapeFunc(reshapeCallback);
  glutKeyboardFunc(keyboardCallback);
  // The handler has to be set before run, because without one the mouse callbacks are not
  // registered.
  if (mouseHandler) {
    glutMouseFunc(mouseCallback);
    glutMotionFunc(motionCallback);
    glutPassiveMotionFunc(passiveMotionCallback);
  }
  glutMainLoop();
  mainLoopEnded = true;
}

void GLUTCanvas::refresh() {
  if (!mainLoopEnded) glutPostRedisplay();
}

void GLUTCanvas::quit() {
  std::fflush(nullptr);
  std::exit(0);
}

void GLUTCanvas::display() {
  if (!firstDisplayDone) {
    // Set before resizeView, which calls display again when redrawOnResize is on.
    firstDisplayDone = true;
    const int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
    if (w && h) resizeView(w, h);
  }
  if (CanvasDrawing* view = getOwner()) view->draw();
  glutSwapBuffers();
  countRedraw(getWallTime());
}

void GLUTCanvas::countRedraw(double now) {
  const int before = redrawCount++;
  if (before < 9) return;
  const double elapsed = now - lastRateTime;
  if (elapsed <= 1) return;
  // The rate is in hundredths of a redraw per second: 50 redraws in 2 seconds give 2500. A span
  // above 100 seconds counts as 0.
  const int32_t value = elapsed > 100 ? 0 : int32_t(std::trunc(redrawCount * 100 / elapsed));
  if (value != rate) {
    rate = value;
    rateListeners.action(value);
  }
  redrawCount = 0;
  lastRateTime = now;
}

void GLUTCanvas::reshape(int w, int h) {
  if (w == 0 || h == 0) return;
  resizeView(w, h);
}

void GLUTCanvas::resizeView(int w, int h) {
  w = std::max(w, MIN_SIZE);
  h = std::max(h, MIN_SIZE);
  if (CanvasDrawing* view = getOwner()) view->resize(w, h);
  width = w;
  height = h;
  int size[2] = {w, h};
  // Listeners get the address of a local array, valid only during this call.
  resizeListeners.action(intptr_t(size));
  if (redrawOnResize) display();
}

void GLUTCanvas::mouse(int button, int state, int x, int y, int modifiers, uint32_t tick) {
  if (!mouseHandler) return;
  // Moves GLUT's Shift 1, Ctrl 2 and Alt 4 to 8, 16 and 32, so Shift with Ctrl (3) becomes 24.
  const int32_t modifierFlags = 8 * (modifiers & 7);
  int32_t flags;
  switch (button) {
    case GLUT_LEFT_BUTTON: flags = LEFT | modifierFlags; break;
    case GLUT_MIDDLE_BUTTON: flags = MIDDLE | modifierFlags; break;
    case GLUT_RIGHT_BUTTON: flags = RIGHT | modifierFlags; break;
    case 3: flags = WHEEL_UP; break;
    case 4: flags = WHEEL_DOWN; break;
    default: return;
  }
  if (state == GLUT_UP) {
    // The release point becomes the reference for the double-click distance, so after a drag the
    // next press is compared with where the drag ended.
    lastX = x;
    lastY = y;
    mouseHandler->mouseUp(x, y, pressFlags);
    buttonHeld = false;
    return;
  }
  if (!pressedBefore) firstPressTick = tick;
  // Unsigned subtraction survives a wrap of the tick: from 4294967290 to 4 is 10 ms.
  const uint32_t t = tick - firstPressTick;
  // Only a press that follows another can be the second of a double click.
  if (pressedBefore && t - lastPressTime < DOUBLE_CLICK_MS &&
      std::abs(x - lastX) + std::abs(y - lastY) <= DOUBLE_CLICK_DISTANCE)
    flags |= DOUBLE_CLICK;
  pressedBefore = true;
  lastPressTime = t;
  lastX = x;
  lastY = y;
  // A press while another is held first ends the earlier one, with its own flags, before
  // pressFlags is overwritten.
  if (buttonHeld) mouseHandler->mouseUp(x, y, pressFlags);
  pressFlags = flags;
  buttonHeld = true;
  mouseHandler->mouseDown(x, y, flags);
}

void GLUTCanvas::motion(int x, int y) {
  if (mouseHandler) mouseHandler->mouseMove(x, y, pressFlags);
}

void GLUTCanvas::wheelMouse(int button, int state, int x, int y, int modifiers, uint32_t tick) {
  if (button != GLUT_MIDDLE_BUTTON) {
    mouse(button, state, x, y, modifiers, tick);
    return;
  }
  wheelDragging = state == GLUT_DOWN;
  wheelY = y;
}

void GLUTCanvas::wheelMotion(int x, int y) {
  if (!wheelDragging) {
    passiveMotion(x, y);
    motion(x, y);
    return;
  }
  const uint32_t tick = tickCount();
  while (y - wheelY >= WHEEL_STEP_PIXELS) {
    // Each step is a full press and release at the pointer position from before the drag. wheelY
    // advances by whole steps, so leftover pixels count towards the next motion.
    mouse(3, GLUT_DOWN, pointerX, pointerY, 0, tick);
    mouse(3, GLUT_UP, pointerX, pointerY, 0, tick);
    wheelY += WHEEL_STEP_PIXELS;
  }
  while (wheelY - y >= WHEEL_STEP_PIXELS) {
    mouse(4, GLUT_DOWN, pointerX, pointerY, 0, tick);
    mouse(4, GLUT_UP, pointerX, pointerY, 0, tick);
    wheelY -= WHEEL_STEP_PIXELS;
  }
}

void GLUTCanvas::passiveMotion(int x, int y) {
  pointerX = x;
  pointerY = y;
}

void GLUTCanvas::keyboard(unsigned char key) {
  // Key 27 is Escape; in a normal window it does nothing.
  if (key == 27 && fullScreen) quit();
}
