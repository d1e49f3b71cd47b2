// foundation/text/cstring_helpers.h - small helpers on zero-terminated texts.
#pragma once

#include <string>

// Line feed -> "\n", carriage return -> "\r", other bytes below 32 or above
// 127 -> "\x" and upper-case hex ("\x9" for a tab). Null gives "".
std::string escapeControlChars(const char* text);
// An empty prefix always matches; null never does.
bool strStartsWith(const char* text, const char* prefix);
// strcpy for overlapping areas; null (nothing done) when either pointer is null.
char* strmove(char* destination, const char* source);
