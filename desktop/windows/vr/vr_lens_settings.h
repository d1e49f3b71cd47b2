// desktop/windows/vr/vr_lens_settings.h - VRLensSettings, the eight numbers of the stereo view, and their text form.
//
// The text form is "name=value," per setting, in the order of the fields.
#pragma once

#include "desktop/windows/vr/nv_ref.h"
#include <string>
#include <vector>

struct VRLensSettings {
  float fov = 90;        // degrees, 30..120
  float lensK0 = 0.15f;  // -0.5..0.5
  float lensK1 = 0.15f;  // -0.5..0.5
  float zoom = 1.15f;    // 0.5..1.6
  float sep = 150;       // camera separation in world units before VR scaling, 0..500
  float eyedist = 5;     // centimetres between the lens centres, 3..8
  float cropX = 1;       // fraction of the width used, 0.1..1
  float cropY = 1;       // fraction of the height used, 0.1..1
};

// The eight settings by name, each clamped to its slider range when set.
std::vector<NVRef> lensSettingsRefs(VRLensSettings& s);
// name=value, for each in order.
std::string settingsText(const std::vector<NVRef>& refs);
// Applies the pairs of a settings text; text after the last ',' is ignored.
// False when a pair names no setting (logged); the other pairs still apply.
bool parseSettings(std::vector<NVRef>& refs, const std::string& text);
