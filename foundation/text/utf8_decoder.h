// foundation/text/utf8_decoder.h - one code point from UTF-8 bytes, and the length of the character a byte starts.
#pragma once

#include <cstdint>

constexpr int32_t REPLACEMENT_CHARACTER = 0xFFFD;

// One code point at the cursor, which moves past it. Only well-formed
// UTF-8 of 1 to 4 bytes decodes; anything else (an overlong form, a
// surrogate, a value above U+10FFFF, a 5- or 6-byte lead, a byte FE or FF,
// a lone continuation, a lead without its continuations) gives U+FFFD and
// only its first byte goes. The text must end in a NUL.
int32_t decodeUtf8(const char*& cursor);
// The bytes of the character a lead byte starts: 1 to 4, 0 for a byte that starts none.
int utf8SequenceLength(unsigned char lead);
