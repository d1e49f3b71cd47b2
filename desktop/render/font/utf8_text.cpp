// desktop/render/font/utf8_text.cpp - the UTF-8 decoder and the cluster reader.
#include "desktop/render/font/utf8_text.h"

#include <algorithm>
#include <cstring>

namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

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

int32_t nextCluster(const char*& cursor, char* sequence) {
  const char* start = cursor;
  int32_t result = 0;
  int budget = 1;
  bool first = true, unpairedIndicator = false;
  while (*cursor) {
    const char* next = cursor;
    const int32_t code = decodeUtf8(next);
    if (first) result = code;
    if (isZeroWidthJoiner(code)) {
      result = CLUSTER_SEQUENCE;
      budget++;
      unpairedIndicator = false;
    } else if (isEmojiModifier(code)) {
      result = CLUSTER_SEQUENCE;
      unpairedIndicator = false;
    } else if (isRegionalIndicator(code) && unpairedIndicator) {
      result = CLUSTER_SEQUENCE;
      unpairedIndicator = false;
    } else {
      // A control character (a line feed, an escape) always starts its own cluster.
      if (budget == 0 || (!first && code < ' ')) break;
      budget--;
      unpairedIndicator = isRegionalIndicator(code);
    }
    first = false;
    cursor = next;
  }
  if (result == CLUSTER_SEQUENCE && sequence) {
    size_t length = static_cast<size_t>(cursor - start);
    if (length > CLUSTER_BUFFER - 1) {
      const char* one = start;
      decodeUtf8(one);
      length = static_cast<size_t>(one - start);
    }
    std::memcpy(sequence, start, length);
    sequence[length] = 0;
  }
  return result;
}

int utf8Length(const char* text, int bytes) {
  const char* end = text + bytes;
  int n = 0;
  char sequence[CLUSTER_BUFFER];
  for (const char* p = text; p < end && *p; n++) nextCluster(p, sequence);
  return n;
}

int clusterCount(const char* text) {
  int n = 0;
  char sequence[CLUSTER_BUFFER];
  for (const char* p = text; *p; n++) nextCluster(p, sequence);
  return n;
}

int skipClusters(const char* text, int count) {
  const char* p = text;
  char sequence[CLUSTER_BUFFER];
  for (int i = 0; i < count && *p; i++) nextCluster(p, sequence);
  return static_cast<int>(p - text);
}

int utf8CutLength(const char* text, int bytes) {
  const auto* t = reinterpret_cast<const unsigned char*>(text);
  int lead = bytes;
  while (lead > 0 && isContinuation(t[lead - 1])) lead--;
  if (lead == 0) return 0;
  lead--;  // the last character's first byte
  const int needed = std::max(utf8SequenceLength(t[lead]), 1);
  return lead + needed <= bytes ? bytes : lead;
}

int codePointsByteLength(const char* text, int count) {
  const char* p = text;
  for (int i = 0; i < count && *p; i++) decodeUtf8(p);
  return static_cast<int>(p - text);
}

int codePointCount(const char* text, int bytes) {
  const char* end = text + bytes;
  int n = 0;
  for (const char* p = text; p < end && *p; n++) decodeUtf8(p);
  return n;
}

int codePointCountZ(const char* text) {
  int n = 0;
  for (const char* p = text; *p; n++) decodeUtf8(p);
  return n;
}

bool isColourGlyph(int32_t code) {
  return (code >= 0x1F300 && code <= 0x1F64F) || (code >= 0x1F680 && code <= 0x1F6FF) ||
         (code >= 0x1F1E6 && code <= 0x1F1FF) || (code >= 0x2600 && code <= 0x27BF) || code > 0x1F8FF;
}
