// foundation/text/conversions.cpp - numbers, letter case and times to and from standard strings; UTF-32 to UTF-8.
#include "foundation/text/conversions.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

// Converts through the C library's formatting and parsing calls, using fixed buffers sized for the
// longest result, while the UTF-8 encoder builds its bytes by hand. Unreadable input yields a
// default such as 0 or an empty string instead of an error.
std::string intToString(int value) {
  char text[16];
  snprintf(text, sizeof text, "%d", value);
  return text;
}

std::string intToString(unsigned value) {
  char text[16];
  snprintf(text, sizeof text, "%u", value);
  return text;
}

std::string floatToString(double value) {
  char text[32];
  // Six significant digits are kept, so 1234567 becomes 1.23457e+06 and does not read back
  // exactly.
  snprintf(text, sizeof text, "%g", value);
  return text;
}

int toInt(const std::string& text) {
  long value = strtol(text.c_str(), nullptr, 10);
  // strtol stops at the ends of long for longer digit strings, so those are clamped here as well.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return int(value);
}

double toFloat(const std::string& text) {
  return strtod(text.c_str(), nullptr);
}

unsigned parseHex(const std::string& text) {
  std::istringstream stream(text);
  unsigned value = 0;
  stream >> std::hex >> value;
  // A value too large for unsigned also sets the fail state and gives 0; "1F" gives 31.
  return stream.fail() ? 0 : value;
}

char toLowerCase(char c) {
  // tolower is defined only for unsigned char values and EOF, so a negative char must be converted
  // first.
  return char(tolower((unsigned char)c));
}

char toUpperCase(char c) {
  return char(toupper((unsigned char)c));
}

std::string toLowerCase(std::string text) {
  for (char& c : text) c = toLowerCase(c);
  return text;
}

std::string toUpperCase(std::string text) {
  for (char& c : text) c = toUpperCase(c);
  return text;
}

struct tm safeLocaltime(time_t time) {
  struct tm parts {};
  localtime_r(&time, &parts);
  return parts;
}

std::string timeToString(const struct tm& time) {
  char text[26];  // the size asctime_r is defined for
  if (!asctime_r(&time, text)) return std::string();
  std::string result(text);
  if (!result.empty() && result.back() == '\n') result.pop_back();
  return result;
}

std::string utf32ToUtf8(const int* codePoints) {
  std::string out;
  if (!codePoints) return out;
  for (; *codePoints; codePoints++) {
    // A negative entry turns into a value above 0x10FFFF and ends in the last branch.
    unsigned cp = unsigned(*codePoints);
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 + (cp >> 6));
      out += char(0x80 + (cp & 0x3F));
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      out += "<ERROR-CHAR>";
    } else if (cp < 0x10000) {
      // 0x20AC splits into 2, 2 and 0x2C, giving the bytes E2 82 AC.
      out += char(0xE0 + (cp >> 12));
      out += char(0x80 + ((cp >> 6) & 0x3F));
      out += char(0x80 + (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
      out += char(0xF0 + (cp >> 18));
      out += char(0x80 + ((cp >> 12) & 0x3F));
      out += char(0x80 + ((cp >> 6) & 0x3F));
      out += char(0x80 + (cp & 0x3F));
    } else {
      out += "<ERROR-CHAR>";
    }
  }
  return out;
}
