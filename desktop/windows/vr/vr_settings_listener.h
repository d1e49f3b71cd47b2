// desktop/windows/vr/vr_settings_listener.h - VRSettingsListener, told which lens setting a slider changed.
#pragma once

class VRSettingsListener {
 public:
  virtual ~VRSettingsListener() = default;
  // index: the setting's place in lensSettingsRefs.
  virtual void vrSettingChanged(int index) = 0;
};
