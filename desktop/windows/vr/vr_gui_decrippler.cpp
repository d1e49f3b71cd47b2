// desktop/windows/vr/vr_gui_decrippler.cpp - forwarding, and a press ending the banner's wait.
#include "desktop/windows/vr/vr_gui_decrippler.h"

#include "desktop/app/inner_view.h"
#include "shell/show_manager.h"

// Runs the hook ahead of forwarding, so its work is done when the replaced handler gets the press.
void VRGUIDecrippler::laserEvent(const LaserEvent& event) {
  if (event.type == LaserEvent::Press && onPress) onPress();
  replaced.laserEvent(event);
}

std::function<void()> endBannerWait(InnerView& view) {
  // The view is captured by reference and must outlive the returned function.
  return [&view] {
    GUIControl* banner = view.getBanner();
    if (banner && banner->visible && view.shows) view.shows->setStartupHold(false);
  };
}
