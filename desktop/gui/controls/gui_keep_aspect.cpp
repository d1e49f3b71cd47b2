// desktop/gui/controls/gui_keep_aspect.cpp - centring the child at its aspect.
#include "desktop/gui/controls/gui_keep_aspect.h"

void GUIKeepAspect::layoutChildren() {
  GUIControl::layoutChildren();
  const float width = getWidth(), height = getHeight();
  if (width <= 1 || getChildren().empty()) return;
  GUIControl* child = getChildren().front();
  const float k = height / width * aspect;
  if (k > 1) {
    const float y = (height - height / k) / 2;
    child->setRect(0, static_cast<float>(static_cast<int>(y)), static_cast<float>(static_cast<int>(width)),
                   static_cast<float>(static_cast<int>(y + height / k) - static_cast<int>(y)));
  } else {
    const float x = (width - k * width) / 2;
    child->setRect(static_cast<float>(static_cast<int>(x)), 0,
                   static_cast<float>(static_cast<int>(x + k * width) - static_cast<int>(x)),
                   static_cast<float>(static_cast<int>(height)));
  }
}
