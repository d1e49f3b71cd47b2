// desktop/gui/controls/gui_slider.h - GUISlider, a value in a range picked by dragging a thumb along a horizontal or vertical track.
//
// Drawn as the track image, the fill image from the start of the track up to
// the middle of the thumb, and an optional content control (the knob) on the
// thumb square. A highlight colour fades in while the slider is touched or
// highlighted by its owner. Value changes by a touch go to valueCallback, the
// start and end of a touch edit to editCallback; both get value1 = the tag in
// the low 32 bits and the value's float bits in the high 32, value2 = 1 while
// an edit runs.
//
// A slider whose track is no longer than its thumb, or whose range is empty,
// cannot move: its value stays at minimum and the thumb at the start.
#pragma once

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include <cstdint>

class GUISlider : public GUIControl {
 public:
  explicit GUISlider(GUIControl* content = nullptr);
  ~GUISlider() override;

  // The old content leaves the slider; null: none.
  void setContent(GUIControl* control);
  // Clamped into the range (either bound may be the larger); runs no callback.
  void setValue(float v);
  void setActive(bool on);
  void setHighlighted(bool on);
  // The thumb square for value v, in slider coordinates.
  Rectf thumbRect(float v) const;

  void draw() override;
  void touchBegan(GUITouch* touch) override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;
  void touchCancelled(GUITouch* touch) override;
  bool canFocus() override;

  int32_t tag = 0;
  GUIControl* content = nullptr;  // the child list holds its reference
  GUIImage track;                 // fills the slider; hidden until the owner gives it an image
  GUIImage fill;                  // fills the slider; hidden unless the owner shows it
  GUIControl* linkedControl = nullptr;  // not owned; its color2 follows the highlight
  bool vertical = false;
  bool active = false;
  bool highlighted = false;
  bool disabled = false;
  bool touchClaimed = false;
  float highlightLevel = 0;
  float minimum = 0, maximum = 1, value = 0;
  float valueAtTouch = 0;
  float highlightOnTime = 0, highlightOffTime = 0;  // GUI times, 0: none
  uint32_t highlightFrom = 0x00FFFFFF, highlightTo = 0x33FFFFFF;
  uint32_t linkedFrom = 0, linkedTo = 0, linkedDisabled = 0;
  Vec2f touchStart{0, 0};
  GUICallbackRef valueCallback;
  GUICallbackRef editCallback;

 private:
  // Fades the highlight level and applies its colours.
  void stepHighlight();
  void report(const GUICallbackRef& callback, bool editing);
  // The slider's own touch, or null.
  GUITouch* heldTouch() const;
};
