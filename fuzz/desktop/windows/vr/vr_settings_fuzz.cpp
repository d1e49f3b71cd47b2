// fuzz/desktop/windows/vr/vr_settings_fuzz.cpp - any bytes as a settings text; every setting stays a number in its range.
#include "desktop/windows/vr/vr_lens_settings.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VRLensSettings s;
  std::vector<NVRef> refs = lensSettingsRefs(s);
  parseSettings(refs, std::string(reinterpret_cast<const char*>(data), size));
  const float lo[] = {30, -0.5f, -0.5f, 0.5f, 0, 3, 0.1f, 0.1f}, hi[] = {120, 0.5f, 0.5f, 1.6f, 500, 8, 1, 1};
  const float v[] = {s.fov, s.lensK0, s.lensK1, s.zoom, s.sep, s.eyedist, s.cropX, s.cropY};
  for (int i = 0; i < 8; i++)
    if (!std::isfinite(v[i]) || v[i] < lo[i] || v[i] > hi[i]) std::abort();
  // The text written back parses to the same settings.
  VRLensSettings again;
  std::vector<NVRef> againRefs = lensSettingsRefs(again);
  if (!parseSettings(againRefs, settingsText(refs)) || settingsText(againRefs) != settingsText(refs)) std::abort();
  return 0;
}
