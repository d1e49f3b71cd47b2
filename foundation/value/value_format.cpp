// foundation/value/value_format.cpp - ExtValue::format, the "%" operator of script strings.
//
// The script's text is never handed to printf: each conversion is parsed here,
// checked (flags "-+ 0#", width and precision up to 1000, a known letter) and
// printed from exactly one int, double or text. Pieces with anything else
// ("%n", "*", length letters, unknown letters) are copied as they stand and
// use no value. Accepted pieces print what glibc's printf prints.
#include "foundation/value/ext_value.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int maxWidthOrPrecision = 1000;

// One parsed conversion: "%" [flags] [width] ["." precision] letter.
struct Conversion {
  bool leftAlign = false, plus = false, space = false, zero = false, alternate = false;
  int width = 0;
  int precision = -1;  // -1: not given
  char letter = 0;
  int length = 0;      // characters of the conversion, "%" included
};

// Reads digits at p (at most maxWidthOrPrecision); false when the number is larger.
bool readBounded(const char*& p, const char* end, int& number) {
  number = 0;
  while (p < end && *p >= '0' && *p <= '9') {
    number = number * 10 + (*p++ - '0');
    if (number > maxWidthOrPrecision) return false;
  }
  return true;
}

bool parseConversion(const char* piece, const char* end, Conversion& c) {
  const char* p = piece + 1;
  for (; p < end; p++) {
    if (*p == '-') c.leftAlign = true;
    else if (*p == '+') c.plus = true;
    else if (*p == ' ') c.space = true;
    else if (*p == '0') c.zero = true;
    else if (*p == '#') c.alternate = true;
    else break;
  }
  if (!readBounded(p, end, c.width)) return false;
  if (p < end && *p == '.') {
    p++;
    if (!readBounded(p, end, c.precision)) return false;
  }
  if (p >= end || !strchr("XcdpuxefgsTimty", *p)) return false;
  c.letter = *p;
  c.length = static_cast<int>(p + 1 - piece);
  return true;
}

void appendRepeated(SString& out, char fill, int count) {
  for (int k = 0; k < count; k++) out += fill;
}

// Pads prefix + body to the width: spaces left or right, or zeros between them.
void appendPadded(SString& out, const Conversion& c, const char* prefix, const char* body, int bodyLength,
                  bool zeroAllowed) {
  int prefixLength = static_cast<int>(strlen(prefix));
  int padding = c.width - prefixLength - bodyLength;
  if (padding < 0) padding = 0;
  if (c.leftAlign) {
    out += prefix;
    out.append(body, bodyLength);
    appendRepeated(out, ' ', padding);
  } else if (c.zero && zeroAllowed) {
    out += prefix;
    appendRepeated(out, '0', padding);
    out.append(body, bodyLength);
  } else {
    appendRepeated(out, ' ', padding);
    out += prefix;
    out.append(body, bodyLength);
  }
}

void appendInteger(SString& out, const Conversion& c, int32_t value) {
  if (c.letter == 'c') {
    char byte = static_cast<char>(static_cast<unsigned char>(value));
    appendPadded(out, c, "", &byte, 1, false);
    return;
  }
  uint64_t magnitude;
  bool negative = false;
  switch (c.letter) {
    case 'd':
      negative = value < 0;
      magnitude = negative ? static_cast<uint64_t>(-static_cast<int64_t>(value)) : static_cast<uint64_t>(value);
      break;
    case 'p': magnitude = static_cast<uint64_t>(static_cast<uintptr_t>(static_cast<intptr_t>(value))); break;
    default: magnitude = static_cast<uint32_t>(value); break;
  }
  if (c.letter == 'p' && magnitude == 0) {
    appendPadded(out, c, "", "(nil)", 5, false);
    return;
  }
  bool hex = c.letter == 'x' || c.letter == 'X' || c.letter == 'p';
  const char* digitChars = c.letter == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  char reversed[24];
  int count = 0;
  for (uint64_t rest = magnitude; rest; rest /= hex ? 16 : 10) reversed[count++] = digitChars[rest % (hex ? 16 : 10)];
  if (c.precision < 0 && count == 0) reversed[count++] = '0';  // only an explicit precision may print no digit
  SString body;
  appendRepeated(body, '0', c.precision > count ? c.precision - count : 0);
  while (count) body += reversed[--count];

  char prefix[4] = "";
  int p = 0;
  bool hasSign = c.letter == 'd' || c.letter == 'p';
  if (hasSign && negative) prefix[p++] = '-';
  else if (hasSign && c.plus) prefix[p++] = '+';
  else if (hasSign && c.space) prefix[p++] = ' ';
  if (c.letter == 'p' || (c.alternate && hex && magnitude != 0)) {
    prefix[p++] = '0';
    prefix[p++] = c.letter == 'X' ? 'X' : 'x';
  }
  prefix[p] = 0;
  appendPadded(out, c, prefix, body.c_str(), body.len(), c.precision < 0);
}

void appendFloat(SString& out, const Conversion& c, double value) {
  // Constant formats only; the precision is an argument.
  static const char* const formats[3][2] = {{"%.*e", "%#.*e"}, {"%.*f", "%#.*f"}, {"%.*g", "%#.*g"}};
  int row = c.letter == 'e' ? 0 : (c.letter == 'f' ? 1 : 2);
  const char* format = formats[row][c.alternate ? 1 : 0];
  int precision = c.precision < 0 ? 6 : c.precision;
  char small[128];
  int length = snprintf(small, sizeof small, format, precision, value);
  if (length < 0) return;
  SString large;
  const char* text = small;
  if (length >= static_cast<int>(sizeof small)) {
    char* buffer = large.beginWrite(length + 1);
    snprintf(buffer, length + 1, format, precision, value);
    large.endWrite(length);
    text = large.c_str();
  }
  const char* prefix = "";
  if (text[0] == '-') {
    prefix = "-";
    text++;
    length--;
  } else if (c.plus) {
    prefix = "+";
  } else if (c.space) {
    prefix = " ";
  }
  appendPadded(out, c, prefix, text, length, std::isfinite(value));
}

void appendText(SString& out, const Conversion& c, const SString& value) {
  // printf stops at a zero byte
  size_t limit = c.precision < 0 ? static_cast<size_t>(value.len()) : static_cast<size_t>(c.precision);
  int length = static_cast<int>(strnlen(value.c_str(), limit));
  appendPadded(out, c, "", value.c_str(), length, false);
}

}  // namespace

SString ExtValue::format(const SString& formatText, const ExtValue* const* values, int count) {
  SString out;
  const char* text = formatText.c_str();
  const char* end = text + formatText.len();
  const char* piece = static_cast<const char*>(memchr(text, '%', end - text));
  if (!piece) piece = end;
  out.append(text, static_cast<int>(piece - text));
  int used = 0;
  while (piece < end) {
    // A piece runs to the next "%"; one that starts with "%%" runs to the "%" after those two.
    const char* searchFrom = piece + (piece + 1 < end && piece[1] == '%' ? 2 : 1);
    const char* next = static_cast<const char*>(memchr(searchFrom, '%', end - searchFrom));
    if (!next) next = end;
    int pieceLength = static_cast<int>(next - piece);

    Conversion c;
    if (pieceLength >= 2 && piece[1] == '%') {
      out += '%';
      out.append(piece + 2, pieceLength - 2);
    } else if (!parseConversion(piece, next, c) || (strchr("Timty", c.letter) && c.length != 2)) {
      // Time conversions take no flags.
      out.append(piece, pieceLength);
    } else {
      if (used >= count) {
        out.append(piece, static_cast<int>(end - piece));
        break;
      }
      const ExtValue* value = values[used++];
      switch (c.letter) {
        case 'e':
        case 'f':
        case 'g': appendFloat(out, c, value ? value->getDouble() : 0.0); break;
        case 's': appendText(out, c, value ? value->getString() : SString()); break;
        case 'T':
        case 'i':
        case 'm':
        case 't':
        case 'y': out += formatTime(c.letter, value ? value->getDouble() : 0.0); break;
        default: appendInteger(out, c, value ? value->getInt() : 0); break;
      }
      out.append(piece + c.length, pieceLength - c.length);
    }
    piece = next;
  }
  return out;
}
