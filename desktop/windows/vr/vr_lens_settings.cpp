// desktop/windows/vr/vr_lens_settings.cpp - the settings' names, ranges and text form.
#include "desktop/windows/vr/vr_lens_settings.h"

#include "foundation/log/log.h"

// Names the lens settings with their ranges and turns them into text and back. The refs are made
// on the addresses of the caller's fields, so parsing writes into that struct, which must outlive
// them. The order of the list also supplies the indices that the slider groups report.
std::vector<NVRef> lensSettingsRefs(VRLensSettings& s) {
  return {NVRef("fov", &s.fov, 30, 120),      NVRef("lens_k0", &s.lensK0, -0.5f, 0.5f),
          NVRef("lens_k1", &s.lensK1, -0.5f, 0.5f), NVRef("zoom", &s.zoom, 0.5f, 1.6f),
          NVRef("sep", &s.sep, 0, 500),       NVRef("eyedist", &s.eyedist, 3, 8),
          NVRef("crop_x", &s.cropX, 0.1f, 1), NVRef("crop_y", &s.cropY, 0.1f, 1)};
}

// The comma after the last pair matters: parseSettings takes only pieces that end in one.
std::string settingsText(const std::vector<NVRef>& refs) {
  std::string t;
  for (const NVRef& r : refs) t += r.name() + "=" + r.value() + ",";
  return t;
}

bool parseSettings(std::vector<NVRef>& refs, const std::string& text) {
  bool allKnown = true;
  size_t start = 0;
  for (size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
    const std::string piece = text.substr(start, comma - start);
    const size_t eq = piece.find('=');
    // Without '=' eq is npos, so the whole piece becomes the name and the value is empty.
    const std::string name = piece.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : piece.substr(eq + 1);
    NVRef* found = nullptr;
    for (NVRef& r : refs)
      if (r.name() == name) found = &r;
    if (!found) {
      logPrintf("VRLensSettings", "parseSettings", LOG_WARN, "unknown setting '%s'", name.c_str());
      allKnown = false;
      continue;
    }
    found->set(value);
  }
  return allKnown;
}
