// viewer/widgets/canvas_button.cpp - a button's bevel and its press, drag and release.
#include "viewer/widgets/canvas_button.h"

#include "sim/camera/mouse_input.h"

// Draws a push button and turns a press and release into a click. The pressed flag links the
// handlers: mouseDown sets it, mouseMove keeps it in step with the pointer, and mouseUp reads it
// to decide whether onRelease is asked.
CanvasButton::CanvasButton(const SString& text) : CanvasLabel(text) {
  background[0] = background[1] = background[2] = 200;
  backgroundAlpha = 200;
}

LayoutSize CanvasButton::getMinSize() {
  const int th = textHeight();
  return {textWidthOf(text) + 2 + th, th};
}

void CanvasButton::drawBevel(int right) {
  const int light = pressed ? 0 : 255, dark = 255 - light;
  setColor(light, light, light);
  moveTo(right, 0);
  lineTo(0, 0);
  lineTo(0, height - 1);
  setColor(dark, dark, dark);
  lineTo(right, height - 1);
  lineTo(right, 0);
}

void CanvasButton::draw() {
  if (!visible) return;
  fillBackground();
  drawBevel(width - 1);
  // Left-aligned text moves in by half the extra text height that getMinSize reserves.
  drawLabelText(horizontalAlign == -1 ? textHeight() / 2 : 0, 0);
}

bool CanvasButton::onRelease() { return true; }

int32_t CanvasButton::mouseDown(int, int, int32_t buttons) {
  if (!(buttons & MouseInput::FIRST_BUTTON) || !visible) return 0;
  pressed = true;
  refresh();
  return MouseInput::FIRST_BUTTON;
}

void CanvasButton::mouseMove(int px, int py, int32_t) { pressed = 0 <= px && px < width && 0 <= py && py < height; }

void CanvasButton::mouseUp(int, int, int32_t) {
  if (!pressed) return;
  // The flag is cleared afterwards, so callbacks still see the button as pressed.
  if (onRelease()) onClick.action(reinterpret_cast<intptr_t>(this));
  pressed = false;
  refresh();
}
