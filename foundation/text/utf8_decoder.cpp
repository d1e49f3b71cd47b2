// foundation/text/utf8_decoder.cpp - the UTF-8 decoder.
#include "foundation/text/utf8_decoder.h"

namespace {

// The range of the first continuation byte after a lead: narrower after
// E0, ED, F0 and F4, so that overlong forms, surrogates and code points
// above U+10FFFF have no encoding.
void firstContinuationRange(unsigned char lead, unsigned char& low, unsigned char& high) {
  low = 0x80;
  high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  else if (lead == 0xED) high = 0x9F;
  else if (lead == 0xF0) low = 0x90;
  else if (lead == 0xF4) high = 0x8F;
}

}  // namespace

int utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 only start overlong forms; F5 and up start nothing valid.
  if (lead < 0xC2 || lead > 0xF4) return 0;
  return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

int32_t decodeUtf8(const char*& cursor) {
  const auto* p = reinterpret_cast<const unsigned char*>(cursor);
  const unsigned char lead = *p;
  cursor++;
  if (lead < 128) return lead;
  const int extra = utf8SequenceLength(lead) - 1;
  if (extra <= 0) return REPLACEMENT_CHARACTER;
  int32_t code = lead & (0x7F >> (extra + 1));
  unsigned char low, high;
  firstContinuationRange(lead, low, high);
  for (int i = 1; i <= extra; i++) {
    // A NUL is never in range, so this never reads past the end.
    if (p[i] < low || p[i] > high) return REPLACEMENT_CHARACTER;
    code = code << 6 | (p[i] & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  cursor += extra;
  return code;
}
