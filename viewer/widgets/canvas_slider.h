// viewer/widgets/canvas_slider.h - CanvasSlider, a horizontal track on which a square thumb is dragged to pick a value.
//
// The thumb is a square of side h; the track is w - h pixels long. A drag is
// relative: each move sets the value from the pointer's travel since the
// press, so the thumb keeps its offset to the pointer, and a press never
// makes the value jump. Only the user's drag notifies onChange; setRange
// does not. A range whose minimum equals its maximum keeps the thumb at the
// start and the value fixed.
#pragma once

#include "canvas/canvas_window.h"
#include "foundation/containers/callback_list.h"
#include "viewer/widgets/layout_box.h"
#include <cstdint>

class CanvasSlider : public CanvasWindow, public LayoutBox {
 public:
  // Look of the track and which presses start a drag.
  enum Mode : int32_t {
    THUMB_ONLY = 0,  // only a press on the thumb drags; no track line
    TRACK = 1,       // a press anywhere drags; a track line
    TICKS = 2,       // as TRACK, with a tick at every whole number
  };

  CanvasSlider() = default;

  void parentResized() override {}
  LayoutSize getMinSize() override;  // (th, th)
  LayoutSize getMaxSize() override;  // (9999, th)
  void draw() override;
  // The thumb's square; raised, sunken while dragged.
  virtual void drawThumb(int x, int y, int w, int h);
  int32_t mouseDown(int x, int y, int32_t buttons) override;
  void mouseUp(int x, int y, int32_t buttons) override;
  void mouseMove(int x, int y, int32_t buttons) override;

  // The value is limited to a .. b. A drag going on is carried into the new range.
  void setRange(float a, float b, float value);
  float getValue() const { return value; }
  float getMinimum() const { return minimum; }
  float getMaximum() const { return maximum; }
  bool isDragging() const { return dragging; }

  bool visible = true;  // false: draws nothing, takes no press
  int32_t mode = TRACK;
  uint8_t background[3] = {0, 0, 0};
  uint8_t backgroundAlpha = 0;  // 0: no fill
  // Fired with the slider whenever a drag gives it a new value.
  CallbackList onChange;

 private:
  // Pixels from the track's start to the thumb's left edge.
  int thumbOffset() const;
  // The value's place in the range, 0 .. 1; 0 for an empty range.
  float fraction(float v) const;
  float limited(float v) const;
  int trackLength() const { return width - height; }

  bool dragging = false;
  int32_t dragStartX = 0;
  float dragStartValue = 0;
  float minimum = 0, maximum = 1, value = 0;
  float lastNotified = 0;
};
