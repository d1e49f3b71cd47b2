// foundation/text/frame_name_pattern.cpp - numbered file names from a user's pattern with one printf-style integer conversion.
#include "foundation/text/frame_name_pattern.h"

namespace {

constexpr int maxConversionWidth = 255;

// Reads digits at p into value; false when the number exceeds the limit.
bool readNumber(std::string_view text, size_t& p, int& value) {
  value = 0;
  while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
    value = value * 10 + (text[p++] - '0');
    if (value > maxConversionWidth) return false;
  }
  return true;
}

// The conversion whose '%' is at start, formatted into text; its length, or 0 when it is none.
size_t formatConversion(std::string_view pattern, size_t start, int32_t value, std::string& text) {
  size_t p = start + 1;
  bool left = false, zeros = false, plus = false, space = false;
  for (; p < pattern.size(); p++) {
    const char c = pattern[p];
    if (c == '-') left = true;
    else if (c == '0') zeros = true;
    else if (c == '+') plus = true;
    else if (c == ' ') space = true;
    else break;
  }
  int width = 0, precision = -1;
  if (!readNumber(pattern, p, width)) return 0;
  if (p < pattern.size() && pattern[p] == '.') {
    p++;
    if (!readNumber(pattern, p, precision)) return 0;
  }
  if (p >= pattern.size() || (pattern[p] != 'd' && pattern[p] != 'i')) return 0;
  const int64_t number = value;
  std::string digits = std::to_string(number < 0 ? -number : number);
  if (precision >= 0) {
    if (precision == 0 && number == 0) digits.clear();
    if (int(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
  }
  const std::string sign = number < 0 ? "-" : plus ? "+" : space ? " " : "";
  const int padding = width - int(sign.size() + digits.size());
  if (padding <= 0)
    text = sign + digits;
  else if (left)
    text = sign + digits + std::string(padding, ' ');
  else if (zeros && precision < 0)
    text = sign + std::string(padding, '0') + digits;
  else
    text = std::string(padding, ' ') + sign + digits;
  return p + 1 - start;
}

}  // namespace

bool formatFrameName(std::string_view pattern, int32_t value, OtherPercent others, std::string& out) {
  std::string result;
  bool converted = false;
  for (size_t p = 0; p < pattern.size(); p++) {
    if (pattern[p] != '%') {
      result += pattern[p];
      continue;
    }
    if (p + 1 < pattern.size() && pattern[p + 1] == '%') {
      result += '%';
      p++;
      continue;
    }
    std::string number;
    const size_t length = converted ? 0 : formatConversion(pattern, p, value, number);
    if (length > 0) {
      result += number;
      converted = true;
      p += length - 1;
    } else if (others == OtherPercent::REFUSE) {
      return false;
    } else {
      result += '%';
    }
  }
  out = std::move(result);
  return true;
}
