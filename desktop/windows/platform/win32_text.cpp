// desktop/windows/platform/win32_text.cpp - UTF-8 and UTF-16 conversions and the separator swap.
#include "desktop/windows/platform/win32_text.h"

namespace win32 {

namespace {

// Converts text between UTF-8 and UTF-16 one code point at a time, and the path functions swap
// separators on the converted result. Malformed input never stops a conversion: it yields the
// replacement character and decoding goes on.
constexpr char32_t REPLACEMENT = 0xFFFD;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code point at text[i], advancing i past it; malformed input takes one byte.
char32_t decodeUtf8(std::string_view text, size_t& i) {
  const unsigned char lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int length;
  char32_t value, minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 1, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3, value = lead & 0x07, minimum = 0x10000;
  } else {
    return REPLACEMENT;
  }
  // i is already past the lead byte, so a failure consumes that byte alone and the next ones are
  // decoded afresh: E2 82 at the end of the text gives two replacements.
  if (i + length > text.size()) return REPLACEMENT;
  for (int k = 0; k < length; k++)
    if (!isContinuation(static_cast<unsigned char>(text[i + k]))) return REPLACEMENT;
  for (int k = 0; k < length; k++) value = value << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  // The minimum refuses overlong forms: C0 AF would decode to 0x2F, below 0x80.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return REPLACEMENT;
  i += length;
  return value;
}

// Expects a valid code point, since surrogates are not checked here; wideToUtf8 replaces them
// first. U+00E9 takes the two-byte branch and becomes C3 A9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::u16string utf8ToWide(std::string_view text) {
  std::u16string out;
  // Enough for any input: a byte yields at most one unit, and a four-byte sequence yields two.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char32_t c = decodeUtf8(text, i);
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // U+1F600 less 0x10000 is 0xF600: the upper ten bits give D83D, the lower ten DE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string wideToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); i++) {
    char32_t c = text[i];
    // A joined pair also advances i, so its low half is not read again as an unpaired one.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    else if (c >= 0xD800 && c <= 0xDFFF)
      c = REPLACEMENT;
    appendUtf8(out, c);
  }
  return out;
}

std::string posixPath(std::u16string_view path) {
  std::string out = wideToUtf8(path);
  // Bytewise replacement cannot damage other characters, because all bytes of a multi-byte UTF-8
  // sequence are 0x80 or above.
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::u16string windowsPath(std::string_view path) {
  std::u16string out = utf8ToWide(path);
  for (char16_t& c : out)
    if (c == u'/') c = u'\\';
  return out;
}

}  // namespace win32
