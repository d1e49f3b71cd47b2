// desktop/base/string_scramble.cpp - the keyed running XOR and the table XOR of strings.
#include "desktop/base/string_scramble.h"

#include "desktop/base/frozen_scramble.h"

void unscrambleBytes(int key, uint8_t* b, int start, int n) {
  const uint8_t k = uint8_t(key & 0xff);
  for (int i = start; i < start + n; i++) b[i] ^= k;
  // Backwards, so each predecessor is still the scrambled byte minus the key.
  for (int i = start + n - 1; i > start; i--) b[i] ^= b[i - 1];
}

namespace {
// A negative position counts back from the table's end, as the modulo of a non-negative one would.
size_t tablePosition(int position) { return size_t(((position % 128) + 128) % 128); }
}  // namespace

std::string decodeTableString(const uint8_t* d, int position) {
  const size_t base = tablePosition(position);
  std::string out;
  for (size_t i = 0;; i++) {
    const uint8_t c = frozen::nameByte(d[i], base, i);
    if (c == 0) return out;
    out += char(c);
  }
}

void scrambleWithTable(std::string& s, int position) {
  const size_t base = tablePosition(position);
  for (size_t i = 0; i < s.size(); i++) {
    s[i] = char(frozen::nameByte(uint8_t(s[i]), base, i));
    if (s[i] == 0) {
      s.resize(i);
      return;
    }
  }
}
