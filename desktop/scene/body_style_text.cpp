// desktop/scene/body_style_text.cpp - splitting a visual style text into name and colour.
#include "desktop/scene/body_style_text.h"

#include "foundation/value/ext_value.h"

// Splits the text at its first opening bracket, then reads the colour out of the bracketed
// arguments; a missing or unreadable number leaves the colour at its default.
BodyStyleText BodyStyleText::parse(const SString& text) {
  BodyStyleText style;
  const std::string whole(text.c_str(), size_t(text.len()));
  const size_t open = whole.find('(');
  if (open == std::string::npos) {
    style.name = whole;
    return style;
  }
  style.name = whole.substr(0, open);
  const size_t close = whole.find(')', open + 1);
  // For "ab(cd)", open is 2 and close is 5, so 5 - 2 - 1 = 2 characters are taken.
  const std::string arguments =
      whole.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  const SString colour = SString(arguments.c_str(), int(arguments.size())).getKeyValue(SString("color"));
  ExtValue number;
  if (colour.len() > 0 && number.parseNumber(colour.c_str())) style.colour = int(number.getInt());
  return style;
}
