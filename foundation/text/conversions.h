// foundation/text/conversions.h - numbers, letter case and times to and from standard strings; UTF-32 to UTF-8.
#pragma once

#include <ctime>
#include <string>

std::string intToString(int value);  // "%d", 16-bit values included
std::string intToString(unsigned value);  // "%u"
std::string floatToString(double value);  // "%g", floats included

// Base-10 strtol / strtod of the leading number; 0 when none can be read.
// toInt clamps values outside the int range to its ends.
int toInt(const std::string& text);
double toFloat(const std::string& text);
// The text as an unsigned hexadecimal number; 0 when it cannot be read.
unsigned parseHex(const std::string& text);

std::string toLowerCase(std::string text);
std::string toUpperCase(std::string text);
char toLowerCase(char c);
char toUpperCase(char c);

// Local broken-down time, thread-safe.
struct tm safeLocaltime(time_t time);
// The 24 characters of asctime without its line feed ("Thu Jan  1 00:00:00 1970");
// empty when the time cannot be written that way (e.g. a year above 9999).
std::string timeToString(const struct tm& time);

// UTF-8 text of a zero-terminated array of code points; surrogates and values
// beyond 0x10FFFF become "<ERROR-CHAR>". A null pointer gives "".
std::string utf32ToUtf8(const int* codePoints);
