// desktop/windows/vr/mouse_laser_controller.cpp - pointer place to aim angles, buttons to laser bits.
#include "desktop/windows/vr/mouse_laser_controller.h"

#include "desktop/gui/core/gui_touch.h"

namespace {
// Turns touches over the control into aim angles and held-button bits on the shared LaserAim.
// Buttons 0 to 6 give bits 1 to 0x40 and others none, which leaves 0x80 free for
// LaserEvent::DOUBLE_CLICK.
int buttonBit(const GUITouch& t) { return t.event.button >= 0 && t.event.button < 7 ? 1 << t.event.button : 0; }
}  // namespace

void MouseLaserController::aimAt(const GUITouch& touch) {
  const Rectf r = getScreenRect();
  // Keeps the divisions below off an empty rectangle; the last aim then stands.
  if (r.width <= 1 || r.height <= 1) return;
  const Vec2f p = touch.position();
  // The top and left edges give +1; a quarter of the way across gives -2 · (0.25 - 0.5) = 0.5.
  aim.setAim(-2 * ((p.y - r.y) / r.height - 0.5f), -2 * ((p.x - r.x) / r.width - 0.5f));
}

void MouseLaserController::release(const GUITouch& touch) { aim.buttons &= ~buttonBit(touch); }

void MouseLaserController::touchBegan(GUITouch* touch) {
  touch->addReceiver(this);
  aim.buttons |= buttonBit(*touch);
  aimAt(*touch);
}

void MouseLaserController::touchMoved(GUITouch* touch) { aimAt(*touch); }

void MouseLaserController::touchEnded(GUITouch* touch) {
  aimAt(*touch);
  release(*touch);
}

void MouseLaserController::touchCancelled(GUITouch* touch) { release(*touch); }

void MouseLaserController::hover(GUITouch* touch) { aimAt(*touch); }
