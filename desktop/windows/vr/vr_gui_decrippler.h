// desktop/windows/vr/vr_gui_decrippler.h - VRGUIDecrippler, the panel's laser handler while the application's own GUI is on the panel.
//
// The application's inner view lets the first touch outside the restricted
// banner end the show's wait for the user; on the panel the laser's presses
// must count as such touches too. Everything is then forwarded unchanged.
#pragma once

#include "desktop/windows/vr/laser_event.h"
#include <functional>

class InnerView;

class VRGUIDecrippler : public LaserEventHandler {
 public:
  // replaced is not owned and must outlive this; onPress may be empty.
  VRGUIDecrippler(LaserEventHandler& replaced, std::function<void()> onPress)
      : replaced(replaced), onPress(std::move(onPress)) {}

  void laserEvent(const LaserEvent& event) override;
  LaserEventHandler& forwardsTo() const { return replaced; }

 private:
  LaserEventHandler& replaced;
  std::function<void()> onPress;
};

// What a press does to the inner view: while its banner shows, the show stops waiting for the user.
std::function<void()> endBannerWait(InnerView& view);
