// desktop/scene/v_user_input.h - VUserInput, a transparent control over a 3D view that turns touches, drags, wheel steps and pinches into MouseInput calls.
//
// One finger (or the mouse) is a drag of buttonFlags; a second finger turns
// the drag into a pinch whose spread sends wheel steps, and the reported
// position stays continuous as fingers are added and lifted.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/core/gui_control.h"

class MouseInput;

class VUserInput : public GUIControl {
 public:
  // Only where the target, a WindowUnderPoint, has a window when passThrough is set.
  bool hitTest(const Vec2f& point, Vec2f* local = nullptr) override;
  void touchBegan(GUITouch* touch) override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;
  void touchCancelled(GUITouch* touch) override { touchEnded(touch); }

  MouseInput* target = nullptr;  // not owned; null passes everything to the base
  float lastTapTime = -1;
  int32_t currentFlags = 1;
  int32_t buttonFlags = 1;  // 0 ignores presses
  int32_t doubleTap = 1;
  int32_t pressed = 0;
  Vec2f panOffset;
  float pinchDistance = 0;
  Vec2f startPoint;

 private:
  Vec2f local(const GUITouch* touch);
};
