// desktop/app/banner_text.h - the text of the banner over the world view, from the show's dispinfo, name and info and the display's banner.
#pragma once

#include <cstdint>
#include <string>

// dispinfo 0: empty. dispinfo 2 with a name or an info: "\n", then the name
// and the info, each followed by "\n\n" when not empty, then the banner.
// Otherwise the banner alone.
std::string bannerLabelText(int32_t dispinfo, const std::string& name, const std::string& info,
                            const std::string& banner);
