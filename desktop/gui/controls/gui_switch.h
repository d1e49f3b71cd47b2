// desktop/gui/controls/gui_switch.h - GUISwitch, a sprite-strip switch: the knob position slides the texture window of one image.
#pragma once

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_switch_base.h"

class GUISwitch : public GUISwitchBase {
 public:
  // Texture offset and scale of the strip image in one state.
  struct TextureWindow {
    Vec2f offset{0, 0};
    Vec2f scale{1, 1};
  };

  GUISwitch();
  ~GUISwitch() override;

  // The strip's window: offTransform × (1 − p) + onTransform × p.
  void setKnobPosition(float position) override;

  GUIImage overlay;  // drawn on top, fills the switch
  GUIImage strip;    // below the overlay, fills the switch
  TextureWindow offTransform, onTransform;  // the whole texture until the owner sets them
};
