// foundation/text/number_format.cpp - doubles as text with a given number of decimals, or the shortest exact text.
#include "foundation/text/number_format.h"

#include "foundation/text/dragon4.h"
#include "foundation/text/string_printf.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string doubleToString(int digits, double x) {
  if (!(fabs(x) < 1e8)) return stringPrintf("%g", x);
  std::string text = stringPrintf("%.*f", digits, x);
  if (text.find('.') != std::string::npos) {
    size_t end = text.find_last_not_of('0');
    if (text[end] == '.') end--;
    text.resize(end + 1);
  }
  return text;
}

int formatDouble(int digits, char* buffer, int size, double x) {
  if (!buffer || size <= 0) return 0;
  if (digits < 0) {
    double magnitude = fabs(x);
    int format = magnitude > 1e17 || (x != 0 && magnitude < 1e-4) ? DECIMAL_SCIENTIFIC : DECIMAL_POSITIONAL;
    return int(doubleToDecimal(buffer, unsigned(size), x, format, -1));
  }
  std::string text = doubleToString(digits, x);
  size_t length = text.size() < size_t(size) ? text.size() : size_t(size) - 1;
  memcpy(buffer, text.data(), length);
  buffer[length] = 0;
  return int(length);
}

int formatFloatValue(char* buffer, int size, double x) {
  int n = formatDouble(-1, buffer, size < 30 ? size : 30, x);
  if (!memchr(buffer, '.', (size_t)n) && !memchr(buffer, 'e', (size_t)n) && n + 2 < size) {
    memcpy(buffer + n, ".0", 3);
    n += 2;
  }
  return n;
}

int formatG(char* buffer, int size, double x) {
  // Infinities and NaNs keep the C library's spelling.
  if (!std::isfinite(x)) return snprintf(buffer, (size_t)size, "%g", x);
  std::to_chars_result end = std::to_chars(buffer, buffer + size - 1, x, std::chars_format::general, 6);
  *end.ptr = 0;
  return int(end.ptr - buffer);
}

double roundToDigits(int digits, double x) {
  return strtod(doubleToString(digits, x).c_str(), nullptr);
}
