// script/line_numbers_internal.h - source line numbers kept inside int: read from "@line"/"#line" texts and counted on.
//
// Line markers come from the script text itself, so any number may stand
// there; a line past the largest int stays at it instead of overflowing.
#pragma once

#include <climits>
#include <cstdlib>

inline int readLineNumber(const char* text) {
  long value = strtol(text, nullptr, 10);
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

inline int nextLineNumber(int line) { return line < INT_MAX ? line + 1 : line; }
