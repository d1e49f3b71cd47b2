// desktop/windows/vr/gui3d_laser_handler.h - GUI3DLaserHandler, laser events on a panel turned into GUI pointer events.
//
// A press begins a pointer on the panel's GUI; dragging moves it while the
// ray stays on the panel and cancels it once the ray leaves; release ends it.
#pragma once

#include "desktop/gui/core/gui_pointer_event.h"
#include "desktop/windows/vr/laser_event.h"

class GUI3DLaserHandler : public LaserEventHandler {
 public:
  static constexpr uint64_t POINTER_ID = 1;
  void laserEvent(const LaserEvent& event) override;
  bool isCaptured() const { return captured; }

 private:
  GUIPointerEvent pointer;
  bool captured = false;
};
