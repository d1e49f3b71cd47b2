// desktop/gui/controls/gui_zylos_canvas.h - GUIZylosCanvas, a control that shows a script canvas drawing inside the GUI tree.
//
// The drawing fills the control and is sized to it at every layout. The
// control never takes a pointer, so the controls behind it get them.
#pragma once

#include "desktop/gui/core/gui_control.h"
#include "desktop/render/gl/gl_canvas_drawing.h"

class GUIZylosCanvas : public GUIControl, public GLCanvasDrawing {
 public:
  explicit GUIZylosCanvas(CanvasDrawing* owner) : GLCanvasDrawing(owner) {}

  bool hitTest(const Vec2f&, Vec2f* = nullptr) override { return false; }
  // The control, then the owner drawing over it.
  void draw() override;
  // The owner drawing gets the control's size in whole pixels, at least 1 × 1.
  void layoutChildren() override;

  void refresh() override { invalidate(); }
  // The rectangle is in the control's coordinates.
  void setClip(int32_t x, int32_t y, int32_t w, int32_t h) override;
};
