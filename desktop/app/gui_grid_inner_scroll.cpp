// desktop/app/gui_grid_inner_scroll.cpp - presses, drags and releases on the cells of a grid.
#include "desktop/app/gui_grid_inner_scroll.h"

#include "desktop/app/gui_grid.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/core/gui_touch.h"
#include <cmath>

void GUIGridInnerScroll::touchBegan(GUITouch* touch) {
  if (grid && pressed < 0 && touch->event.type != GUIPointerEvent::MouseWheel) {
    pressPoint = convertPoint(touch->position(), nullptr);
    const int index = grid->indexAt(pressPoint.x, pressPoint.y);
    if (index >= 0) {
      pressed = index;
      touch->addReceiver(this);
      if (!grid->isSelected(index)) grid->highlightCell(index, true);
    }
  }
  GUIInnerScroll::touchBegan(touch);
}

void GUIGridInnerScroll::touchMoved(GUITouch* touch) {
  if (pressed < 0) return;
  const Vec2f p = convertPoint(touch->position(), nullptr);
  // A drag belongs to the scroll: the press ends without a selection.
  if (std::hypot(p.x - pressPoint.x, p.y - pressPoint.y) > guiDragThreshold) releaseTouch(touch);
}

void GUIGridInnerScroll::touchEnded(GUITouch*) {
  if (pressed < 0) return;
  const int index = pressed;
  pressed = -1;
  if (!grid) return;
  if (!grid->isSelected(index)) grid->takeSelection(index);
  grid->activateSelected();
}

void GUIGridInnerScroll::touchCancelled(GUITouch*) {
  if (pressed >= 0 && grid && !grid->isSelected(pressed)) grid->highlightCell(pressed, false);
  pressed = -1;
}
