// desktop/windows/vr/mouse_laser_controller.h - MouseLaserController, the mouse aiming the laser over the VR view.
//
// The pointer's place over the control sets the aim (the centre straight
// ahead, the edges at ±1 rad before the limits); mouse buttons held set
// the laser's button bits.
#pragma once

#include "desktop/gui/core/gui_control.h"
#include "desktop/windows/vr/laser_aim.h"

class MouseLaserController : public GUIControl {
 public:
  // aim is not owned and must outlive the control.
  explicit MouseLaserController(LaserAim& aim) : aim(aim) {}

  void touchBegan(GUITouch* touch) override;
  void touchMoved(GUITouch* touch) override;
  void touchEnded(GUITouch* touch) override;
  void touchCancelled(GUITouch* touch) override;
  void hover(GUITouch* touch) override;

 private:
  void aimAt(const GUITouch& touch);
  void release(const GUITouch& touch);

  LaserAim& aim;
};
