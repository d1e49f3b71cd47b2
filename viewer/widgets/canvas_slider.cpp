// viewer/widgets/canvas_slider.cpp - the slider's track, ticks and thumb, and its relative drag.
#include "viewer/widgets/canvas_slider.h"

#include "sim/camera/mouse_input.h"

// Value and pixels are converted through the track length, width minus height. fraction and
// thumbOffset turn the value into the thumb's position, and mouseMove turns pointer travel back
// into a value, based on the position and value that mouseDown stored. Both setRange and mouseMove
// pass new values through limited.
LayoutSize CanvasSlider::getMinSize() {
  const int th = textHeight();
  return {th, th};
}

LayoutSize CanvasSlider::getMaxSize() { return {9999, textHeight()}; }

float CanvasSlider::fraction(float v) const {
  const float span = maximum - minimum;
  return span == 0 ? 0.0f : (v - minimum) / span;
}

// The lower bound is applied last, so a range given the wrong way round yields the minimum.
float CanvasSlider::limited(float v) const {
  const float below = v < maximum ? v : maximum;
  return below > minimum ? below : minimum;
}

int CanvasSlider::thumbOffset() const { return int(fraction(value) * float(trackLength())); }

void CanvasSlider::setRange(float a, float b, float newValue) {
  if (dragging) {
    const float oldSpan = maximum - minimum;
    // Needs the old bounds, so it runs before they are overwritten. A drag begun at 5 in 0..10
    // continues from 50 in 0..100.
    dragStartValue = oldSpan == 0 ? a : (dragStartValue - minimum) * (b - a) / oldSpan + a;
  }
  minimum = a;
  maximum = b;
  value = limited(newValue);
  refresh();
}

void CanvasSlider::draw() {
  if (!visible) return;
  const int h = height;
  if (backgroundAlpha != 0) {
    setColor(background[0], background[1], background[2], backgroundAlpha);
    fillRect(0, 0, width, h);
  }
  if (mode != THUMB_ONLY) {
    setColor(0, 0, 0, 255);
    line(h / 2, h / 2, width - h / 2, h / 2);
  }
  const int range = trackLength();
  if (mode == TICKS) {
    const int length = int(h * 0.75);
    // A double counts whole numbers exactly far beyond any float range's tick count.
    for (double v = double(int(minimum + 0.5f)); v < double(maximum) + 0.001; v += 1) {
      // Half a thumb is added so that a tick lies under the thumb's centre, not its left edge.
      const int x = int(float(h / 2) + float(range) * fraction(float(v)));
      line(x, h / 4, x, length);
    }
  }
  if (range > 0) drawThumb(thumbOffset(), 0, h, h);
}

void CanvasSlider::drawThumb(int x, int y, int w, int h) {
  setColor(170, 170, 170, 255);
  fillRect(x + 1, y + 1, w - 2, h - 2);
  const int light = dragging ? 0 : 255, dark = 255 - light;
  setColor(light, light, light);
  moveTo(x, h - 1);
  lineTo(x, 0);
  lineTo(x + w - 1, 0);
  setColor(dark, dark, dark);
  lineTo(x + w - 1, h - 1);
  lineTo(x, h - 1);
}

int32_t CanvasSlider::mouseDown(int x, int, int32_t buttons) {
  if (!(buttons & MouseInput::FIRST_BUTTON) || !visible) return 0;
  if (mode == THUMB_ONLY) {
    const int t = thumbOffset();
    if (x < t || x > t + height) return 0;
  }
  dragStartX = x;
  dragStartValue = value;
  // Keeps a first move that leaves the value unchanged from notifying.
  lastNotified = value;
  dragging = true;
  refresh();
  return 1;
}

void CanvasSlider::mouseMove(int x, int, int32_t) {
  if (!dragging || width <= height) return;
  // With range 0..10, a 100 pixel track and a press at x = 30 on value 2, moving to x = 55 gives
  // 10 * 25 / 100 + 2 = 4.5.
  const float v = (maximum - minimum) * float(x - dragStartX) / float(trackLength()) + dragStartValue;
  value = limited(v);
  if (value != lastNotified) {
    lastNotified = value;
    onChange.action(reinterpret_cast<intptr_t>(this));
  }
  refresh();
}

void CanvasSlider::mouseUp(int, int, int32_t) {
  if (!dragging) return;
  dragging = false;
  refresh();
}
