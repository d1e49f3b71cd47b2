// desktop/scriptgui/vn_gui_blocker.cpp - VNGUIBlocker: the catcher stretched over the margins.
#include "desktop/scriptgui/vn_gui_blocker.h"

// Stretches a touch catcher beyond the control by the margins, so that touches outside the GUI
// area hit it too.
VNGUIBlocker::VNGUIBlocker(const std::array<float, 4>* margins) : margins(margins) {
  addChild(&catcher);
  addChild(&inner);
}

VNGUIBlocker::~VNGUIBlocker() {
  // The member children die before the base class does, so they are unlinked here first.
  catcher.callback = GUICallbackRef();
  removeAllChildren();
}

void VNGUIBlocker::layoutChildren() {
  const std::array<float, 4> m = margins ? *margins : std::array<float, 4>{0, 0, 0, 0};
  const float left = m[0], top = m[1], right = m[2], bottom = m[3];
  catcher.setRect(-left, -top, getWidth() + left + right, getHeight() + top + bottom);
  inner.setRect(0, 0, getWidth(), getHeight());
}

bool VNGUIBlocker::hitTest(const Vec2f& point, Vec2f* local) {
  // Filled in even on a miss.
  if (local) *local = getInverseScreenTransform().apply(point);
  return visible && catcher.hitTest(point);
}
