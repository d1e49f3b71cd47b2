// desktop/scene/body_style_text.h - BodyStyleText, a model's visual style text split into a style name and its colour.
#pragma once

#include "foundation/text/sstring.h"
#include <string>

struct BodyStyleText {
  // "name" or "name(args" up to the next ")" or the end; the colour is the
  // number read from the "color" key of args (0xRRGGBB), -1 without one.
  static BodyStyleText parse(const SString& text);

  std::string name;
  int colour = -1;
};
