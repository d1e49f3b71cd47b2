// viewer/widgets/canvas_button.h - CanvasButton, a push button on the canvas, and the press-and-click handling its family shares.
//
// A left press over a visible button holds it; it stays pressed while the
// pointer is over it. Releasing over it asks onRelease whether the click
// counts and then fires onClick with the button as argument; releasing
// elsewhere fires nothing.
#pragma once

#include "foundation/containers/callback_list.h"
#include "viewer/widgets/canvas_label.h"

class CanvasButton : public CanvasLabel {
 public:
  explicit CanvasButton(const SString& text);

  LayoutSize getMinSize() override;  // (tw + 2 + th, th)
  void draw() override;
  // Whether a completed click fires onClick; true here.
  virtual bool onRelease();
  int32_t mouseDown(int x, int y, int32_t buttons) override;
  void mouseUp(int x, int y, int32_t buttons) override;
  void mouseMove(int x, int y, int32_t buttons) override;

  bool pressed = false;
  CallbackList onClick;

 protected:
  // The raised bevel of columns 0 .. right, rows 0 .. h - 1; sunken while pressed.
  void drawBevel(int right);
};
