// desktop/gui/controls/gui_press_inner_scroll.cpp - holding, giving up and ending a press on an item.
#include "desktop/gui/controls/gui_press_inner_scroll.h"

#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/core/gui_touch.h"

void GUIPressInnerScroll::touchBegan(GUITouch* touch) {
  if (!acceptsTouches()) return;
  if (pressed < 0 && touch->event.type != GUIPointerEvent::MouseWheel) {
    const Vec2f p = convertPoint(touch->position(), nullptr);
    const int item = itemAt(touch, p);
    if (item >= 0) {
      pressed = item;
      pressPoint = p;
      touch->addReceiver(this);
      pressBegan(item);
    }
  }
  GUIInnerScroll::touchBegan(touch);
}

void GUIPressInnerScroll::touchMoved(GUITouch* touch) {
  if (pressed < 0 || pressMoved(touch)) return;
  const Vec2f p = convertPoint(touch->position(), nullptr);
  // A drag belongs to the scrolling: the press ends without a choice.
  if (distance(p, pressPoint) > guiDragThreshold) releaseTouch(touch);
}

void GUIPressInnerScroll::touchEnded(GUITouch* touch) {
  const int item = pressed;
  pressed = -1;
  if (item >= 0) pressReleased(item, touch);
}

void GUIPressInnerScroll::touchCancelled(GUITouch*) {
  const int item = pressed;
  pressed = -1;
  if (item >= 0) pressCancelled(item);
}
