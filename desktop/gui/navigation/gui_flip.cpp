// desktop/gui/navigation/gui_flip.cpp - the flip's page list, its slide animation and its drawing.
#include "desktop/gui/navigation/gui_flip.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/core/gui_touch.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cmath>

GUIFlip::GUIFlip() { clipsChildren = true; }

void GUIFlip::addPage(GUIControl* control) { insertPage(control, int(pages.size())); }

void GUIFlip::insertPage(GUIControl* control, int index) {
  if (!control) return;
  control->incref();  // removePage below may drop the last other reference
  // A page listed twice would outlive its removal in the list.
  if (indexOfPage(control) >= 0) removePage(control);
  addChild(control);
  control->decref();
  // Clamped after the removal above, which may have shortened the list: adding A again to A, B, C
  // passes index 3, two pages are left, and A goes in at 2.
  index = std::clamp(index, 0, int(pages.size()));
  pages.insert(pages.begin() + index, control);
  // Pages from index on have moved up one place, so both indices follow their pages; -1 stays put
  // because index is at least 0.
  if (current >= index) current++;
  if (previous >= index) previous++;
  setNeedsLayout();
}

int GUIFlip::indexOfPage(const GUIControl* control) const {
  auto it = std::find(pages.begin(), pages.end(), control);
  return it == pages.end() ? -1 : int(it - pages.begin());
}

void GUIFlip::removePage(GUIControl* control) {
  const int index = indexOfPage(control);
  if (index < 0) return;
  // The list holds bare pointers and removeChild may drop the last reference, so the entry goes
  // first.
  pages.erase(pages.begin() + index);
  removeChild(control);
  // An old start time makes the next draw end the flip.
  if (flipKind != kNoFlip && (index == current || index == previous)) flipStartTime = 0;
  // This also holds for the shown page itself, which hands over to the one before it: removing B
  // from A, B, C with current 1 shows A.
  if (current >= index) current--;
  if (previous >= index) previous--;
  invalidate();
}

void GUIFlip::reportAbort() {
  if (flipAbortCallback) guiCallOrSchedule(flipAbortCallback, GUICallbackArg(this, 0), immediateCallbacks);
}

void GUIFlip::flipTo(int index, int kind, GUIEasing easing, float duration) {
  index = std::max(index, -1);
  if (index >= int(pages.size()) || index == current) return;
  if (current >= 0) pages[size_t(current)]->cancelTouches(true);
  if (kind != kNoFlip && duration > 0) {
    // The page the interrupted slide was heading for becomes previous and slides out in turn.
    if (flipKind != kNoFlip) reportAbort();
    flipEasing = easing ? easing : guiEaseSmooth;
    flipKind = kind;
    previous = current;
    flipStartTime = guiTime();
    flipRate = 1 / duration;
    current = index;
  } else {
    current = index;
    placePages();
  }
  invalidate();
}

// Jumps to the end of the slide: current already names the arriving page, and the requested layout
// puts it at x 0 and parks the rest. The abort callback reports this, not flipEndCallback.
bool GUIFlip::finishFlip() {
  if (flipKind == kNoFlip) return false;
  flipKind = kNoFlip;
  setNeedsLayout();
  reportAbort();
  return true;
}

void GUIFlip::placePages() {
  const float w = getWidth(), h = getHeight();
  for (size_t i = 0; i < pages.size(); i++) {
    GUIControl* page = pages[i];
    const int index = int(i);
    if (index == current && flipKind == kNoFlip) {
      page->setRect(0, 0, w, h);
    } else if (flipKind != kNoFlip && (index == current || index == previous)) {
      // draw sets the x of the two moving pages each frame, so they get just their size here.
      page->setSize(w, h);
    } else {
      page->setRect(w, 0, w, h);
    }
  }
}

void GUIFlip::layoutChildren() {
  GUIControl::layoutChildren();
  placePages();
}

void GUIFlip::drawPageAt(int index, float x) {
  GUIControl* page = pages[size_t(index)];
  page->setPosition(x, 0);
  if (page->visible) drawChild(page);
}

void GUIFlip::draw() {
  dirty = false;
  if (color != 0) drawBackground();
  float t = 0;
  if (flipKind != kNoFlip) {
    t = (guiTime() - flipStartTime) * flipRate;
    if (t > 1) {
      // Kept for the callback, because flipKind is cleared first so that isFlipping already
      // answers false there. A forward slide gives a value1 of 0x100000001.
      const int kind = flipKind;
      flipKind = kNoFlip;
      if (flipEndCallback)
        guiCallOrSchedule(flipEndCallback, GUICallbackArg(this, int64_t(uint64_t(1) | uint64_t(kind) << 32)),
                          immediateCallbacks);
      placePages();
    }
  }
  const bool hasCurrent = current >= 0 && current < int(pages.size());
  if (flipKind == kNoFlip) {
    if (hasCurrent) drawPageAt(current, 0);
    return;
  }
  const float c = flipEasing(std::max(t, 0.0f));
  // Keeps the frames coming; it stands before the early return so that a slide that is clipped
  // away still reaches its end and reports it.
  invalidate();
  const Rectf cut = clipIntersect(getScreenRect());
  if (cut.width <= 0 || cut.height <= 0) return;
  clipPush(cut);
  // With w = 300 and c = 0.25 a forward slide draws the old page at -75 and the new one at 225, a
  // backward slide at 75 and -225.
  const float w = getWidth();
  const bool forward = flipKind == kForward;
  if (previous >= 0 && previous < int(pages.size()))
    drawPageAt(previous, std::trunc(forward ? -c * w : c * w));
  else
    logPrintf("GUIFlip", "render", LOG_WARN, "teraz mogloby sie wywalic (dostep do zdeletowanego obiektu)\n");
  if (hasCurrent) drawPageAt(current, std::trunc(forward ? (1 - c) * w : (c - 1) * w));
  clipPop();
}

void GUIFlip::touchBegan(GUITouch* touch) {
  if (flipKind != kNoFlip) {
    touch->consumed = true;
    return;
  }
  GUIControl::touchBegan(touch);
}
