// desktop/scriptgui/vn_gui_blocker.cpp - VNGUIBlocker: the catcher stretched over the margins.
#include "desktop/scriptgui/vn_gui_blocker.h"

VNGUIBlocker::VNGUIBlocker(const std::array<float, 4>& margins) : margins(margins) {
  addChild(&catcher);
  addChild(&inner);
}

VNGUIBlocker::~VNGUIBlocker() {
  catcher.callback = GUICallbackRef();
  removeAllChildren();
}

void VNGUIBlocker::layoutChildren() {
  const float left = margins[0], top = margins[1], right = margins[2], bottom = margins[3];
  catcher.setRect(-left, -top, getWidth() + left + right, getHeight() + top + bottom);
  inner.setRect(0, 0, getWidth(), getHeight());
}

bool VNGUIBlocker::hitTest(const Vec2f& point, Vec2f* local) {
  if (local) *local = getInverseScreenTransform().apply(point);
  return visible && catcher.hitTest(point);
}
