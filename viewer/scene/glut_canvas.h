// viewer/scene/glut_canvas.h - GLUTCanvas, the canvas back-end of the viewer's one GLUT window: callbacks, mouse flags, wheel emulation, redraw rate.
//
// The GLUT callbacks are plain functions that forward to the current canvas.
// The work of each callback is a member taking what the callback reads of
// GLUT (modifier bits, the tick count) as arguments, so that events can be
// driven without a window system.
//
// Dragging with the middle button stands in for a wheel: every 10 pixels of
// vertical drag send one wheel step (button 3 down, button 4 up) at the
// pointer position the drag began from.
#pragma once

#include "canvas/scanvas_impl.h"
#include "foundation/containers/callback_list.h"
#include <cstdint>

class CanvasDrawing;
class MouseInput;

class GLUTCanvas : public SCanvas_Impl {
 public:
  // Mouse flag bits sent to the handler.
  static constexpr int32_t LEFT = 1, RIGHT = 2, MIDDLE = 4, WHEEL_UP = 64, WHEEL_DOWN = 128, DOUBLE_CLICK = 1024;
  // Presses closer in time (milliseconds) and in distance (pixels, |dx| + |dy|) make a double click.
  static constexpr uint32_t DOUBLE_CLICK_MS = 500;
  static constexpr int DOUBLE_CLICK_DISTANCE = 9;
  static constexpr int WHEEL_STEP_PIXELS = 10;
  static constexpr int MIN_SIZE = 100;
  // The window's width and height until the first reshape.
  static constexpr int START_SIZE = 500;

  // Becomes the view's back-end and the current canvas of the process.
  explicit GLUTCanvas(CanvasDrawing* view);
  ~GLUTCanvas() override;

  // GLUT start-up and the window: RGB, double buffer, depth, START_SIZE x START_SIZE.
  void init(int& argc, char** argv, const char* title);
  void setFullScreen();
  void setIdle(void (*idle)());
  // Installs the callbacks (mouse ones only with a handler) and runs the GLUT main loop.
  void run();
  // A redisplay, unless the main loop has ended.
  void refresh() override;
  [[noreturn]] static void quit();
  // The canvas the GLUT callbacks forward to; null when none.
  static GLUTCanvas* current();

  // The first call takes the window's size; then the view draws and the buffers swap.
  void display();
  void reshape(int w, int h);
  // GLUT's button numbers and states; modifiers are glutGetModifiers bits, tick in milliseconds.
  void mouse(int button, int state, int x, int y, int modifiers, uint32_t tick);
  void motion(int x, int y);
  // The wheel-emulating front of mouse and motion.
  void wheelMouse(int button, int state, int x, int y, int modifiers, uint32_t tick);
  void wheelMotion(int x, int y);
  void passiveMotion(int x, int y);
  // Escape ends the program in full screen.
  void keyboard(unsigned char key);
  // One redraw for the rate meter, at now (seconds).
  void countRedraw(double now);

  bool isFullScreen() const { return fullScreen; }
  int getWidth() const { return width; }
  int getHeight() const { return height; }
  int32_t getRate() const { return rate; }

  MouseInput* mouseHandler = nullptr;  // not owned; null: no mouse callbacks
  bool redrawOnResize = false;
  // Called with a pointer to int[2] {width, height}.
  CallbackList resizeListeners;
  // Called with the redraw rate, redraws per second times 100, when it changes.
  CallbackList rateListeners;

 private:
  void resizeView(int w, int h);

  int32_t pressFlags = 0;
  bool buttonHeld = false;
  bool firstDisplayDone = false, fullScreen = false, mainLoopEnded = false;
  int width = 0, height = 0;
  double lastRateTime = 0;
  int redrawCount = 0;
  int32_t rate = 0;

  // Double clicks.
  bool pressedBefore = false;
  uint32_t firstPressTick = 0, lastPressTime = 0;
  int lastX = 0, lastY = 0;
  // Wheel emulation.
  bool wheelDragging = false;
  int wheelY = 0;
  int pointerX = 0, pointerY = 0;
};
