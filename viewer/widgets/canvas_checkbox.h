// viewer/widgets/canvas_checkbox.h - CanvasCheckbox, a box that a click ticks or clears, with its text beside it.
#pragma once

#include "viewer/widgets/canvas_button.h"

class CanvasCheckbox : public CanvasButton {
 public:
  explicit CanvasCheckbox(const SString& text);

  void draw() override;
  // Toggles before the click callbacks run, so they see the new state.
  bool onRelease() override;

  bool ticked = false;
};
