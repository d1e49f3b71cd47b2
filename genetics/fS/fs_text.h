// genetics/fS/fs_text.h - pieces of an fS genotype text: ranges, numbers, separated lists.
#pragma once

#include <string>
#include <vector>

// A piece of the text being parsed: its first character, that character's
// position in the whole genotype text, and its length.
struct fS_TextRange {
  const char* text = "";
  int start = 0;
  int length = 0;

  bool empty() const { return length <= 0; }
  char front() const { return length > 0 ? *text : '\0'; }
  void advance(int n) {
    text += n;
    start += n;
    length -= n;
  }
  // The sub-range [offset, offset + count).
  fS_TextRange sub(int offset, int count) const { return {text + offset, start + offset, count}; }
  std::string str() const { return std::string(text, (size_t)(length > 0 ? length : 0)); }
};

// The number at the start of text (leading blanks skipped, the rest ignored),
// read as strtod reads it. Throws fS_Exception at errorPosition: "Invalid
// numeric value" when there is none or it is not finite, "Invalid numeric
// value; out of range" when it overflows a double.
double fS_parseNumber(const char* text, int errorPosition);

// The pieces between the separators, empty ones kept: "" gives one empty
// piece, a trailing separator a trailing empty piece.
std::vector<std::string> fS_strSplit(const std::string& text, char separator);

// For a block starting with its opening sign: -1, the offsets of the
// separators before the first end sign, then the offset of that end sign
// (offsets from the character after the opening sign). Empty when the block
// has no end sign.
std::vector<int> fS_findSeparators(const fS_TextRange& block, char separator, char endSign);
