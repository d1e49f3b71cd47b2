// foundation/text/trim.cpp - removing whitespace (isspace in the "C" locale) from the ends of standard strings.
#include "foundation/text/trim.h"

#include <cctype>

namespace {
bool isSpace(char c) {
  // The cast keeps bytes from 0x80 up, negative where char is signed, within the range isspace
  // accepts.
  return isspace((unsigned char)c) != 0;
}
}  // namespace

void trimStartInPlace(std::string& text) {
  size_t start = 0;
  while (start < text.size() && isSpace(text[start])) start++;
  // Text made only of whitespace has start equal to its size here and becomes empty.
  text.erase(0, start);
}

void trimEndInPlace(std::string& text) {
  size_t end = text.size();
  while (end > 0 && isSpace(text[end - 1])) end--;
  text.resize(end);
}

void trimInPlace(std::string& text) {
  // Trimming the end first leaves fewer characters for the front erase to move.
  trimEndInPlace(text);
  trimStartInPlace(text);
}

std::string trimStart(std::string text) {
  trimStartInPlace(text);
  return text;
}

std::string trimEnd(std::string text) {
  trimEndInPlace(text);
  return text;
}

std::string trim(std::string text) {
  trimInPlace(text);
  return text;
}
