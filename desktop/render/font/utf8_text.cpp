// desktop/render/font/utf8_text.cpp - the cluster reader and the byte-range helpers over UTF-8 text.
#include "desktop/render/font/utf8_text.h"

#include <algorithm>
#include <cstring>

namespace {

// Splits UTF-8 text into clusters and counts or measures it in clusters, code points or bytes.
// nextCluster does the grouping and moves the caller's cursor; the cluster counters call it until
// a NUL, a byte limit or a count stops them. The code point helpers use decodeUtf8 alone, so a
// flag is one cluster but two code points.
bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

int32_t nextCluster(const char*& cursor, char* sequence) {
  const char* start = cursor;
  int32_t result = 0;
  // How many more base characters the cluster may take: one at the start and one more for each
  // joiner. Person, joiner, person runs 1, 0, 1, 0, and the next plain character then breaks the
  // loop unread.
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
      // Only an unpaired indicator takes a partner, so three in a row give a pair and then a
      // single.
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
    // Four 4-byte emoji with three 3-byte joiners make 25 bytes and fit. A cluster over 31 bytes
    // is cut to its first code point here, though the cursor has passed all of it.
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
  // The limit is tested only between clusters, so one that starts before end is counted even if it
  // runs past it.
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
  // For the bytes C3 A9 cut at 1, needed is 2 and 0 + 2 exceeds 1, so the result is 0; cut at 2
  // the character is whole and 2 comes back.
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
  // CLUSTER_SEQUENCE is negative and gives false here, so sequences need a test of their own.
  return (code >= 0x1F300 && code <= 0x1F64F) || (code >= 0x1F680 && code <= 0x1F6FF) ||
         (code >= 0x1F1E6 && code <= 0x1F1FF) || (code >= 0x2600 && code <= 0x27BF) || code > 0x1F8FF;
}
