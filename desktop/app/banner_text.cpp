// desktop/app/banner_text.cpp - composing the banner over the world view.
#include "desktop/app/banner_text.h"

// With dispinfo 2, name "A", no info and banner "B" the result is "\nA\n\nB"; dispinfo 1 gives
// just "B", without the leading newline.
std::string bannerLabelText(int32_t dispinfo, const std::string& name, const std::string& info,
                            const std::string& banner) {
  if (dispinfo == 0) return {};
  if (dispinfo != 2 || (name.empty() && info.empty())) return banner;
  std::string text = "\n";
  if (!name.empty()) text += name + "\n\n";
  if (!info.empty()) text += info + "\n\n";
  return text + banner;
}
