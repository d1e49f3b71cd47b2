// desktop/windows/vr/gui3d_laser_handler.cpp - press, drag and release on the panel's GUI.
#include "desktop/windows/vr/gui3d_laser_handler.h"

#include "desktop/windows/vr/gui3d_root.h"

namespace {
// Turns laser events that hit a panel into calls on that panel's GUI, using one pointer whose
// position persists between events. A press sets the capture that drags and the release depend on,
// with the lowest set bit as button number, so bits 2 give button 1.
int lowestBit(int bits) {
  for (int i = 0; i < 7; i++)
    if (bits & (1 << i)) return i;
  return -1;
}
}  // namespace

void GUI3DLaserHandler::laserEvent(const LaserEvent& e) {
  auto* panel = dynamic_cast<GUI3DRoot*>(e.hit.node);
  if (!panel) return;
  GUIRoot& gui = panel->gui();
  if (e.hit.distance >= 0) {
    const Vec2f pixel = panel->pixelAt(e.hit.point);
    pointer.x = pixel.x;
    pointer.y = pixel.y;
  }
  pointer.id = POINTER_ID;
  pointer.type = GUIPointerEvent::Finger;
  switch (e.type) {
    case LaserEvent::Press:
      pointer.button = lowestBit(e.buttons);
      pointer.pressure = 1;
      gui.pointerBegin(1, &pointer);
      captured = true;
      break;
    case LaserEvent::Drag:
      if (!captured) break;
      if (e.hit.distance >= 0) {
        gui.pointerMoved(1, &pointer);
      } else {
        // Clearing the capture makes later drags and the release do nothing until a new press.
        gui.pointerCancelled(1, &pointer);
        captured = false;
      }
      break;
    case LaserEvent::Release:
      if (captured) gui.pointerEnded(1, &pointer);
      captured = false;
      break;
    default:
      break;
  }
}
