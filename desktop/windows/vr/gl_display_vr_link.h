// desktop/windows/vr/gl_display_vr_link.h - GLDisplayVRLink, the display's end of the VR-mode listener chain, and the switch from its mode.
//
// The shared GLDisplay knows nothing of VR: this link listens for the chain
// on its behalf and turns its display mode 1 into setVRMode.
#pragma once

#include "desktop/windows/vr/vr_mode_listener.h"
#include <cstdint>

class GLDisplay;

class GLDisplayVRLink : public VRModeListener {
 public:
  static constexpr uint32_t BACKGROUND_VR = 0xdd444444, BACKGROUND_NORMAL = 0xff444444;
  static constexpr int32_t MODE_NORMAL = 0, MODE_VR = 1;

  // Sets the display's mode switch, and enters VR mode when the display is
  // in mode 1 already; display must outlive the link.
  explicit GLDisplayVRLink(GLDisplay& display);
  ~GLDisplayVRLink() override;

  // The application's background follows; leaving VR puts the display back in mode 0.
  void vrModeChanged(bool on) override;
  void vrViewChanged() override {}

 private:
  GLDisplay& display;
};

// For Vivarion: the GUI reports VR available, and once the application
// exists its display gets a link.
void installVRMode();
