// desktop/windows/vr/combined_vr_settings_gui.h - CombinedVRSettingsGUI, the headset and geometry sliders side by side.
#pragma once

#include "desktop/gui/core/gui_control.h"
#include "desktop/windows/vr/vr_lens_settings.h"

class VRGeometryGUI;
class VRHeadsetGUI;
class VRSettingsListener;

class CombinedVRSettingsGUI : public GUIControl {
 public:
  // settings must outlive the control; listener may be null.
  CombinedVRSettingsGUI(VRSettingsListener* listener, VRLensSettings& settings);

  // The sliders take the settings' values again (after they were set otherwise).
  void reloadValues();

  // Twice the wider group's width, the taller group's height.
  float getPreferredWidth() override;
  float getPreferredHeight(float width) override;
  // Headset group in the left half, geometry in the right.
  void layoutChildren() override;

  VRHeadsetGUI* headset() const { return headsetGroup; }
  VRGeometryGUI* geometry() const { return geometryGroup; }

 private:
  VRHeadsetGUI* headsetGroup;  // the tree holds both
  VRGeometryGUI* geometryGroup;
};
