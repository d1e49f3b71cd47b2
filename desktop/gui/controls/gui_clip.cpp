// desktop/gui/controls/gui_clip.cpp - drawing inside the clip rectangle.
#include "desktop/gui/controls/gui_clip.h"

#include "desktop/gui/core/gui_clip_stack.h"

// Limits drawing to the control's bounds: layoutChildren stores them, and draw intersects them on
// screen with the current clip, pushing the result around the base draw.
void GUIClip::layoutChildren() {
  clipRect = {0, 0, getWidth(), getHeight()};
  GUIControl::layoutChildren();
}

void GUIClip::draw() {
  const Rectf cut = clipIntersect(localToScreenRect(clipRect));
  if (cut.width <= 0 || cut.height <= 0) {
    // Cleared here because the base draw is skipped.
    dirty = false;
    return;
  }
  clipPush(cut);
  GUIControl::draw();
  clipPop();
}
