// desktop/windows/vr/vr_settings_group_gui.h - VRHeadsetGUI and VRGeometryGUI, the two slider groups of the lens settings.
#pragma once

#include "desktop/windows/vr/slider_array_gui.h"
#include "desktop/windows/vr/vr_lens_settings.h"

class VRSettingsListener;

// The sliders of one group, each telling the listener (may be null) after a change.
class VRSettingsGroupGUI : public SliderArrayGUI {
 public:
  struct Row {
    const char* label;
    int index;  // in lensSettingsRefs
    float min, max;
    float VRLensSettings::*setting;
  };
  ~VRSettingsGroupGUI() override;

 protected:
  VRSettingsGroupGUI(VRLensSettings& settings, VRSettingsListener* listener, const Row* rows, int count);

 private:
  void settingChanged(const GUICallbackArg& arg, intptr_t);
  VRSettingsListener* listener;
};

// Lens distortion, zoom and field of view.
class VRHeadsetGUI : public VRSettingsGroupGUI {
 public:
  VRHeadsetGUI(VRLensSettings& settings, VRSettingsListener* listener);
};

// Pupillary distance, stereo separation and the crop of the view.
class VRGeometryGUI : public VRSettingsGroupGUI {
 public:
  VRGeometryGUI(VRLensSettings& settings, VRSettingsListener* listener);
};
