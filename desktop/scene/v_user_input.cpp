// desktop/scene/v_user_input.cpp - touches, wheel steps and pinches as MouseInput presses, moves and releases.
#include "desktop/scene/v_user_input.h"

#include "canvas/window_under_point.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/core/gui_touch.h"
#include "sim/camera/mouse_input.h"

namespace {

// Translates touches, converted to the control's own coordinates, into presses, moves and releases
// on target. touchBegan decides between wheel step, drag and pinch, touchMoved reports positions
// and wheel steps, and touchEnded releases or hands the drag to the finger that stays. They share
// pressed, which lets moves and releases through only after target has accepted a press, and
// panOffset, which hides the jump between a finger and the midpoint of two.
Vec2f plus(const Vec2f& a, const Vec2f& b) { return {a.x + b.x, a.y + b.y}; }
Vec2f minus(const Vec2f& a, const Vec2f& b) { return {a.x - b.x, a.y - b.y}; }
Vec2f midpoint(const Vec2f& a, const Vec2f& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The finger distance of one wheel step: 3 % of the root's width plus height, measured at the first pinch.
float pinchStep(GUIControl* control) {
  // One value for all controls, kept from the first pinch on even if the root is resized later. An
  // 800 by 600 root gives 42.
  static float step = 0;
  if (step == 0)
    if (GUIRoot* root = control->getRoot()) step = 0.03f * (root->getWidth() + root->getHeight());
  // The step must be above zero, or the loops in touchMoved would never end.
  return step > 0 ? step : 1;
}

}  // namespace

Vec2f VUserInput::local(const GUITouch* touch) { return convertPoint(touch->position(), nullptr); }

bool VUserInput::hitTest(const Vec2f& point, Vec2f* localOut) {
  if (!visible) return false;
  const Vec2f p = convertPoint(point, nullptr);
  // Written before the bounds test, so the caller gets the local point on a miss too.
  if (localOut) *localOut = p;
  if (p.x < 0 || p.y < 0 || p.x > getWidth() || p.y > getHeight()) return false;
  if (!passThrough) return true;
  auto* windows = dynamic_cast<WindowUnderPoint*>(target);
  return windows && windows->hasWindowAt(int(p.x), int(p.y));
}

void VUserInput::touchBegan(GUITouch* touch) {
  GUIControl::touchBegan(touch);
  if (!target) return;
  const Vec2f p = local(touch);
  if (touch->event.type == GUIPointerEvent::MouseWheel) {
    // A drag still held is released before the wheel step is sent, and later moves of it are then
    // not reported.
    if (pressed) {
      target->mouseUp(int(p.x), int(p.y), currentFlags);
      pressed = 0;
    }
    const int32_t step = touch->event.button == 3 ? MouseInput::WHEEL_OUT : MouseInput::WHEEL_IN;
    if (target->mouseDown(int(p.x), int(p.y), step)) touch->consumed = true;
    return;
  }
  if (touches.size() >= 2) {
    touch->consumed = true;  // a third finger is ignored
    return;
  }
  if (touches.size() == 1) {
    // A second finger: the drag becomes a pinch around the two fingers' midpoint.
    const Vec2f first = local(touches[0]);
    pinchDistance = distance(p, first);
    // With the first finger at 100 and the second at 200 the midpoint is 150 and the offset
    // changes by -50, so the next move still reports 100.
    panOffset = plus(panOffset, minus(first, midpoint(p, first)));
    touch->addReceiver(this);
    return;
  }
  startPoint = p;
  panOffset = {};
  int32_t flags = buttonFlags;
  if (doubleTap && guiTime() - lastTapTime < 0.2f) flags |= MouseInput::DOUBLE;
  // DOUBLE goes out with the press alone; moves and the release carry the plain button flags.
  currentFlags = buttonFlags;
  if (buttonFlags == 0) return;
  pressed = target->mouseDown(int(p.x), int(p.y), flags);
  if (pressed) {
    touch->addReceiver(this);
    lastTapTime = guiTime();
  }
}

void VUserInput::touchMoved(GUITouch* touch) {
  GUIControl::touchMoved(touch);
  if (!target) return;
  const Vec2f p = local(touch);
  if (touch->receivers.size() > 1 && touches.size() == 1 && distance(startPoint, p) > guiDragThreshold)
    touch->cancelReceivers(this);
  Vec2f report;
  if (touches.size() == 1) {
    report = plus(p, panOffset);
  } else if (touches.size() >= 2) {
    const Vec2f a = local(touches[0]), b = local(touches[1]);
    report = plus(midpoint(a, b), panOffset);
    const float d = distance(a, b), step = pinchStep(this);
    // pinchDistance advances by whole steps and the rest carries over: with a step of 40, a spread
    // from 100 to 190 sends two steps and leaves 180.
    while (d >= pinchDistance + step) {
      pinchDistance += step;
      target->mouseDown(int(report.x), int(report.y), MouseInput::WHEEL_IN);
    }
    while (d <= pinchDistance - step) {
      pinchDistance -= step;
      target->mouseDown(int(report.x), int(report.y), MouseInput::WHEEL_OUT);
    }
  } else {
    return;
  }
  if (pressed) target->mouseMove(int(report.x), int(report.y), currentFlags);
}

void VUserInput::touchEnded(GUITouch* touch) {
  GUIControl::touchEnded(touch);
  if (!target) return;
  const Vec2f p = local(touch);
  if (touches.empty()) {
    if (pressed) {
      target->mouseUp(int(p.x), int(p.y), currentFlags);
      pressed = 0;
    }
    return;
  }
  // One of two fingers lifted: the remaining one goes on from the pinch's midpoint.
  const Vec2f remaining = local(touches[0]);
  // Undoes the pinch's shift: with fingers at 200 (lifted) and 100 and an offset of -50, the
  // offset returns to 0 and the reported 100 stays.
  panOffset = minus(panOffset, minus(remaining, midpoint(p, remaining)));
}
