// genetics/fS/fs_text.cpp - cutting an fS genotype text into ranges, numbers and separated lists.
#include "genetics/fS/fs_text.h"

#include "foundation/value/ext_value.h"
#include "genetics/fS/fs_exception.h"
#include <cerrno>
#include <cmath>
#include <cstdlib>

double fS_parseNumber(const char* text, int errorPosition) {
  ExtValue value;
  if (!value.parseNumber(text, TypeFloat)) {
    // parseNumber refuses an overflow like a missing number; strtod tells them apart.
    char* end = nullptr;
    errno = 0;
    std::strtod(text, &end);
    if (end != text && errno == ERANGE) throw fS_Exception("Invalid numeric value; out of range", errorPosition);
    throw fS_Exception("Invalid numeric value", errorPosition);
  }
  double number = value.getDouble();
  // "nan" and "inf" read as numbers but make no Part
  if (!std::isfinite(number)) throw fS_Exception("Invalid numeric value", errorPosition);
  return number;
}

std::vector<std::string> fS_strSplit(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t begin = 0;
  for (;;) {
    size_t at = text.find(separator, begin);
    if (at == std::string::npos) {
      pieces.push_back(text.substr(begin));
      return pieces;
    }
    pieces.push_back(text.substr(begin, at - begin));
    begin = at + 1;
  }
}

std::vector<int> fS_findSeparators(const fS_TextRange& block, char separator, char endSign) {
  std::vector<int> found{-1};
  for (int i = 1; i < block.length; i++) {
    char c = block.text[i];
    if (c == endSign) {
      found.push_back(i - 1);
      return found;
    }
    if (c == separator) found.push_back(i - 1);
  }
  return {};
}
