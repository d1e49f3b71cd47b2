// foundation/text/number_format.cpp - doubles as text with a given number of decimals, or the shortest exact text.
#include "foundation/text/number_format.h"

#include "foundation/text/dragon4.h"
#include "foundation/text/string_printf.h"

#include <charconv>
#include <cmath>
#include <cstdint>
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

namespace {

using uint128 = unsigned __int128;

// "%g" of a nonzero x that it writes without an exponent (1e-4 <= |x| < 1e6 once rounded), or 0 for the library
// to write: the six digits rounded exactly (ties to even) in 128-bit integers. The library's general formatter
// costs several times more, and f0 lines are made of such numbers.
int formatGPositional(char* buffer, double x) {
  uint64_t bits;
  memcpy(&bits, &x, sizeof bits);
  int biased = int(bits >> 52) & 0x7ff;
  int shift = 1075 - biased;  // |x| = mantissa / 2^shift
  if (shift < 20 || shift > 80) return 0;  // far outside the positional range
  uint64_t mantissa = (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52);
  static const uint64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
  // decimals = 5 - the decimal exponent, guessed from the binary one and corrected by the rounded digits.
  int decimals = 5 - (((biased - 1023) * 78913) >> 18);  // 78913 / 2^18: log10(2) to six digits
  uint64_t digits = 0;
  for (int tries = 0; tries < 3; tries++) {
    if (decimals < 0 || decimals > 9) return 0;
    uint128 scaled = (uint128)mantissa * kPowers[decimals];
    uint128 rest = scaled & (((uint128)1 << shift) - 1);
    uint128 half = (uint128)1 << (shift - 1);
    digits = uint64_t(scaled >> shift);
    if (rest > half || (rest == half && (digits & 1))) digits++;
    if (digits >= 1000000)
      decimals--;
    else if (digits < 100000)
      decimals++;
    else
      break;
  }
  if (digits < 100000 || digits >= 1000000) return 0;
  char text[8];
  char* last = std::to_chars(text, text + sizeof text, digits).ptr;
  for (; decimals > 0 && last[-1] == '0'; decimals--) last--;
  int length = int(last - text);
  char* out = buffer;
  if (bits >> 63) *out++ = '-';
  if (decimals >= length) {
    *out++ = '0';
    *out++ = '.';
    for (int i = length; i < decimals; i++) *out++ = '0';
    memcpy(out, text, (size_t)length);
    out += length;
  } else {
    memcpy(out, text, (size_t)(length - decimals));
    out += length - decimals;
    if (decimals > 0) {
      *out++ = '.';
      memcpy(out, text + length - decimals, (size_t)decimals);
      out += decimals;
    }
  }
  *out = 0;
  return int(out - buffer);
}

}  // namespace

int formatG(char* buffer, int size, double x) {
  // Infinities and NaNs keep the C library's spelling.
  if (!std::isfinite(x)) return snprintf(buffer, (size_t)size, "%g", x);
  // The short forms need at most 13 bytes; a smaller buffer is the library's to fill.
  if (size >= 16) {
    if (x == 0) {
      bool negative = std::signbit(x);
      memcpy(buffer, negative ? "-0" : "0", negative ? 3 : 2);
      return negative ? 2 : 1;
    }
    if (int length = formatGPositional(buffer, x)) return length;
  }
  std::to_chars_result end = std::to_chars(buffer, buffer + size - 1, x, std::chars_format::general, 6);
  *end.ptr = 0;
  return int(end.ptr - buffer);
}

double roundToDigits(int digits, double x) {
  return strtod(doubleToString(digits, x).c_str(), nullptr);
}
