// desktop/gui/controls/gui_slider.cpp - the slider's value from touches, its highlight fade and its clipped fill.
#include "desktop/gui/controls/gui_slider.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/gui/core/gui_color_lerp.h"
#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_navigation_modes.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/core/gui_touch.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Turns a touch position into a clamped value and draws the thumb, the fill and the highlight from
// it. touchBegan() opens an edit and hands over to touchMoved(), which sets the value and reports
// real changes; touchEnded() closes the edit, and touchCancelled() first restores the value from
// before the touch. setActive() and setHighlighted() only record when a fade starts. The level
// itself is worked out in stepHighlight() on each draw().
constexpr float FADE_SECONDS = 0.5f;

// Starting hidden, the images leave a new slider on the plain path of draw(), and the highlight
// tints the slider's own color instead of the track's.
void fillParent(GUIImage& image) {
  image.anchored = true;
  image.setVisible(false);
}

// Level of a fade that began at start: 0 before, rising to 1 over FADE_SECONDS.
float fadeIn(float now, float start) {
  if (now < start) return 0;
  if (now > start + FADE_SECONDS) return 1;
  return guiEaseSmooth((now - start) / FADE_SECONDS);
}

}  // namespace

GUISlider::GUISlider(GUIControl* c) {
  laysOutChildren = true;
  fillParent(track);
  fillParent(fill);
  addChild(&track);
  addChild(&fill);
  setContent(c);
}

// The embedded images go before the base would release them.
GUISlider::~GUISlider() { removeAllChildren(); }

void GUISlider::setContent(GUIControl* control) {
  if (content) content->removeFromParent();
  content = control;
  if (content) addChild(content);
  invalidate();
}

void GUISlider::setValue(float v) {
  // std::clamp needs its lower bound first, so the bounds are sorted. With minimum 10 and maximum
  // 0, a value of 12 becomes 10.
  const float v2 = std::clamp(v, std::min(minimum, maximum), std::max(minimum, maximum));
  if (v2 == value) return;
  value = v2;
  invalidate();
}

void GUISlider::setActive(bool on) {
  active = on;
  // The highlight is already on because of the other flag, and stays on if this one clears, so no
  // new fade may start. setHighlighted() mirrors this.
  if (highlighted) return;
  (on ? highlightOnTime : highlightOffTime) = guiTime();
}

void GUISlider::setHighlighted(bool on) {
  highlighted = on;
  if (active) return;
  (on ? highlightOnTime : highlightOffTime) = guiTime();
}

// A slider 200 wide and 20 high puts the thumb for 0.5 in a range of 0 to 1 at x = 90, centred on
// 100. touchMoved() is the inverse: a touch at 100 gives (100 - 10) / 180 = 0.5.
Rectf GUISlider::thumbRect(float v) const {
  const float range = maximum - minimum;
  // An empty range has no position along the track: the thumb stays at the start.
  const float t = range == 0 ? 0 : (v - minimum) / range;
  const float w = getWidth(), h = getHeight();
  if (vertical) return {0, (h - w) * t, w, w};
  return {(w - h) * t, 0, h, h};
}

void GUISlider::report(const GUICallbackRef& callback, bool editing) {
  uint32_t bits;
  // Copies the float's bits unchanged instead of converting the number to an integer; the receiver
  // must copy them back the same way.
  std::memcpy(&bits, &value, sizeof bits);
  const int64_t packed = static_cast<int64_t>(static_cast<uint32_t>(tag)) | (static_cast<int64_t>(bits) << 32);
  guiCallOrSchedule(callback, GUICallbackArg(this, packed, editing ? 1 : 0), immediateCallbacks);
}

void GUISlider::touchBegan(GUITouch* touch) {
  if (touch->event.type == GUIPointerEvent::MouseWheel || !touches.empty() || disabled) return;
  touch->addReceiver(this);
  if (!active) setActive(true);
  // Reported before touchMoved() runs, so the owner learns of the edit before its first value
  // change.
  report(editCallback, true);
  touchClaimed = false;
  // Must be saved before touchMoved() below, which can already move the value to the touched
  // place.
  valueAtTouch = value;
  invalidate();
  touchStart = convertPoint(touch->position(), nullptr);
  touchMoved(touch);
}

void GUISlider::touchMoved(GUITouch* touch) {
  const Vec2f p = convertPoint(touch->position(), nullptr);
  const float along = vertical ? p.y : p.x;
  const float length = vertical ? getHeight() : getWidth();
  const float cross = vertical ? getWidth() : getHeight();
  const float travel = length - cross;
  // No travel: the thumb cannot move, so the value stays at the start.
  const float v = travel <= 0 ? minimum : (maximum - minimum) * (along - cross / 2) / travel + minimum;
  const float before = value;
  setValue(v);
  // Compares the stored value, not v: dragging on past the end of the track keeps giving the same
  // clamped value and no further callbacks.
  if (value != before) report(valueCallback, active);
  const float moved = vertical ? p.y - touchStart.y : p.x - touchStart.x;
  // Other receivers keep the touch until it has moved half the drag threshold along the track;
  // movement across the track does not count. The flag makes the claim happen once per touch.
  if (!touchClaimed && std::fabs(moved) >= guiDragThreshold / 2) {
    touch->cancelReceivers(this);
    touchClaimed = true;
  }
}

void GUISlider::touchEnded(GUITouch*) {
  if (!active) return;
  setActive(false);
  invalidate();
  report(editCallback, false);
}

void GUISlider::touchCancelled(GUITouch*) {
  const float before = value;
  setValue(valueAtTouch);
  // Sent while active is still set, so the restored value counts as part of the edit; the end of
  // the edit follows.
  if (value != before) report(valueCallback, active);
  if (active) {
    setActive(false);
    report(editCallback, false);
  }
  invalidate();
}

bool GUISlider::canFocus() {
  if (!focusable || disabled) return false;
  return guiKeyboardNavigation(getNavigationMode());
}

// A fade that starts while the opposite one still runs begins at the level
// the other reached, so the highlight never jumps.
void GUISlider::stepHighlight() {
  const float now = guiTime();
  const float t1 = highlightOnTime, t0 = highlightOffTime;
  if (active || highlighted) {
    // With the off fade started at 10.0 and the on fade at 10.2, a draw at 10.2 moves the on time
    // back to 9.9, as if 0.3 of the 0.5 seconds had already run. Zeroing the off time keeps later
    // frames from shifting it again, once on times are past FADE_SECONDS.
    if (t0 > t1 - FADE_SECONDS) {
      highlightOffTime = 0;
      highlightOnTime = now - (FADE_SECONDS - (t1 - t0));
    }
    // Asks for further frames only until the fade is over, so a steady highlight causes no
    // redraws.
    if (now <= highlightOnTime + FADE_SECONDS) invalidate();
    highlightLevel = fadeIn(now, highlightOnTime);
  } else {
    if (t1 > t0 - FADE_SECONDS) {
      highlightOnTime = 0;
      highlightOffTime = now - (FADE_SECONDS - (t0 - t1));
    }
    if (now <= highlightOffTime + FADE_SECONDS) invalidate();
    highlightLevel = 1 - fadeIn(now, highlightOffTime);
  }
  const uint32_t c = guiColorLerp(highlightFrom, highlightTo, highlightLevel);
  if (track.visible) track.color2 = c;
  else color = c;
  if (linkedControl) linkedControl->color2 = disabled ? linkedDisabled : guiColorLerp(linkedFrom, linkedTo, highlightLevel);
}

void GUISlider::draw() {
  stepHighlight();
  const Rectf thumb = thumbRect(value);
  // The content gets its place here and not in a layout, so a changed value needs only a redraw.
  if (content) content->setRect(thumb);
  if (!fill.visible) {
    GUIControl::draw();
    return;
  }
  dirty = false;
  if (track.visible) drawChild(&track);
  // The fill keeps its full size and is cut by a clip, so its image does not squash as the value
  // falls. The children are therefore drawn one by one on this path.
  const Rectf upToThumb = vertical ? Rectf{0, 0, getWidth(), std::trunc(thumb.y + thumb.height / 2)}
                                   : Rectf{0, 0, std::trunc(thumb.x + thumb.width / 2), getHeight()};
  const Rectf clip = clipIntersect(localToScreenRect(upToThumb));
  if (clip.width > 0 && clip.height > 0) {
    clipPush(clip);
    drawChild(&fill);
    clipPop();
  }
  if (content && content->visible) drawChild(content);
}
