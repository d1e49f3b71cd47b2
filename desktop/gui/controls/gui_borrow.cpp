// desktop/gui/controls/gui_borrow.cpp - children stretched to the container.
#include "desktop/gui/controls/gui_borrow.h"

// Stretches every child over the container, after the base layout so that these rectangles win;
// setOnlyChild(nullptr) just empties it.
void GUIBorrow::layoutChildren() {
  GUIControl::layoutChildren();
  for (GUIControl* child : getChildren()) child->setRect(0, 0, getWidth(), getHeight());
}

void GUIBorrow::setOnlyChild(GUIControl* control) {
  if (firstChild() == control) return;
  removeAllChildren();
  if (control) addChild(control);
}
