// desktop/gui/doc/gui_doc_attributes.cpp - lengths, colours and alignments of document attributes.
#include "desktop/gui/doc/gui_doc_attributes.h"

#include "desktop/gui/doc/gui_doc_display_size.h"
#include "desktop/gui/doc/gui_doc_layout_state.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

bool endsWith(const std::string& s, const char* suffix, size_t n) {
  // The size test comes first: with a shorter s, s.size() - n would wrap around to a huge position
  // and compare would throw.
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Lengths become integer pixels and add up along a document: a huge,
// infinite or NaN number would not convert, and many huge ones would overflow.
constexpr float MAX_LENGTH = 1e5f;

float leadingNumber(const std::string& text) {
  // strtod stops at the first character that is not part of the number, so the unit suffix is
  // ignored here; text without a number gives 0.
  const double v = std::strtod(text.c_str(), nullptr);
  if (!std::isfinite(v)) return 0;
  return static_cast<float>(std::clamp(v, -double(MAX_LENGTH), double(MAX_LENGTH)));
}

}  // namespace

float parseDocLength(const std::string& text, const GUIDocLayoutState& state) {
  const float value = leadingNumber(text);
  float unit = 1;
  const bool percent = endsWith(text, "%", 1);
  // Tested before the single percent, since "%%" also ends in "%". With the default reference of
  // 200, "50%%" is 50 * 2 = 100 pixels.
  if (text.size() > 2 && endsWith(text, "%%", 2)) {
    const float reference =
        state.displaySize ? state.displaySize->getReferenceLength() : GUIDocDisplaySize::DEFAULT_REFERENCE_LENGTH;
    unit = reference / 100;
  } else if (percent) {
    unit = static_cast<float>(state.right - state.left) / 100;
  } else if (text.size() > 2 && endsWith(text, "em", 2)) {
    unit = static_cast<float>(state.fontHeight());
  }
  const float length = value * unit;
  // The product is limited again: 100000em at a font height of 20 would be 2000000 pixels.
  return std::isfinite(length) ? std::clamp(length, -MAX_LENGTH, MAX_LENGTH) : 0;
}

bool parseDocColor(const std::string& text, uint32_t& color) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
  uint32_t v = 0;
  for (size_t i = 1; i < text.size(); i++) {
    const int d = hexDigit(text[i]);
    if (d < 0) return false;
    // Each digit shifts in four bits, so eight digits just fill the 32. "#FF8000" gives
    // 0x00FF8000, and OPAQUE then makes it 0xFFFF8000.
    v = v << 4 | static_cast<uint32_t>(d);
  }
  constexpr uint32_t OPAQUE = 0xFF000000u;
  color = text.size() == 7 ? (v | OPAQUE) : v;
  return true;
}

int32_t parseDocAlign(const std::string& text) {
  if (text == "left") return -1;
  if (text == "right") return 1;
  if (text == "center") return 0;
  return DOC_ALIGN_NONE;
}

int32_t parseDocId(const std::string& text) {
  const long v = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long>(v, INT32_MIN, INT32_MAX));
}

bool parseDocButtonLink(const std::string& target, int32_t& id) {
  static constexpr char PREFIX[] = "button:";
  constexpr size_t length = sizeof(PREFIX) - 1;
  // A target shorter than the prefix compares unequal, so the substr below starts within the
  // string. A bare "button:" is accepted, with id 0.
  if (target.compare(0, length, PREFIX) != 0) return false;
  id = parseDocId(target.substr(length));
  return true;
}
