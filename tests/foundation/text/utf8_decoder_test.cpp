// tests/foundation/text/utf8_decoder_test.cpp - one code point from UTF-8 bytes: well-formed characters and malformed sequences.
#include "foundation/text/utf8_decoder.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Decoder, WellFormedCharactersDecodeWhole) {
  // Many rows sit on the edges of the ranges: U+0080 and U+07FF for two bytes, U+D7FF and U+E000
  // around the surrogates, U+10FFFF as the last code point. For E2 82 AC the payload bits are 2, 2
  // and 0x2C, which give 0x2000 + 0x80 + 0x2C = 0x20AC. In the last two rows the sequence breaks
  // off, and only the lead byte is consumed, so the 'A' after C3 is not lost.
  const struct {
    const char* text;
    int32_t code;
    int consumed;
  } cases[] = {
      {"A", 'A', 1},         {"\xC3\xA9", 0xE9, 2},      {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xF0\x9F\x91\xA8", 0x1F468, 4},     {"\xC2\x80", 0x80, 2},      {"\xDF\xBF", 0x7FF, 2},
      {"\xE0\xA0\x80", 0x800, 3},  {"\xED\x9F\xBF", 0xD7FF, 3},  {"\xEE\x80\x80", 0xE000, 3},
      {"\xEF\xBF\xBF", 0xFFFF, 3},  {"\xF0\x90\x80\x80", 0x10000, 4},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"\xC3" "A", 0xFFFD, 1},    {"\xF0\x9F\x87", 0xFFFD, 1},
  };
  for (const auto& c : cases) {
    // decodeUtf8 moves the pointer it is given, so the distance from the start is the number of
    // bytes consumed.
    const char* p = c.text;
    EXPECT_EQ(decodeUtf8(p), c.code) << c.text;
    EXPECT_EQ(p - c.text, c.consumed) << c.text;
  }
}

TEST(Utf8Decoder, MalformedSequencesGiveOneReplacementPerByte) {
  const struct {
    const char* text;
    const char* note;
  } cases[] = {
      {"\xC0\xAF", "overlong '/' of two bytes"},
      {"\xC1\xBF", "overlong of two bytes"},
      {"\xE0\x80\xAF", "overlong '/' of three bytes"},
      {"\xE0\x9F\xBF", "overlong U+07FF"},
      {"\xF0\x80\x80\xAF", "overlong '/' of four bytes"},
      {"\xF0\x8F\xBF\xBF", "overlong U+FFFF"},
      {"\xED\xA0\x80", "surrogate U+D800"},
      {"\xED\xBF\xBF", "surrogate U+DFFF"},
      {"\xF4\x90\x80\x80", "U+110000"},
      {"\xF5\x80\x80\x80", "lead F5"},
      {"\xF7\xBF\xBF\xBF", "lead F7"},
      {"\xF8\x88\x80\x80\x80", "five-byte lead"},
      {"\xFC\x84\x80\x80\x80\x80", "six-byte lead"},
      {"\xFE", "byte FE"},
      {"\xFF", "byte FF"},
      {"\x80\x80", "lone continuation pair"},
      {"\xBF", "lone continuation"},
  };
  for (const auto& c : cases) {
    const char* p = c.text;
    EXPECT_EQ(decodeUtf8(p), REPLACEMENT_CHARACTER) << c.note;
    // One byte is consumed whatever length the lead announces, so a caller's loop always advances
    // and looks at the following bytes afresh.
    EXPECT_EQ(p - c.text, 1) << c.note;
  }
}

// Length 0 marks a byte that cannot start a character: 0x80 is a continuation, 0xC1 could start
// only overlong forms, and 0xF5 would lead beyond U+10FFFF.
TEST(Utf8Decoder, SequenceLengthsByLead) {
  const struct {
    unsigned char lead;
    int length;
  } cases[] = {{'A', 1}, {0x7F, 1}, {0x80, 0}, {0xC1, 0}, {0xC2, 2}, {0xDF, 2}, {0xE0, 3}, {0xEF, 3},
               {0xF0, 4}, {0xF4, 4}, {0xF5, 0}, {0xFF, 0}};
  for (const auto& c : cases) EXPECT_EQ(utf8SequenceLength(c.lead), c.length) << int(c.lead);
}

}  // namespace
