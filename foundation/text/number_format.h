// foundation/text/number_format.h - doubles as text with a given number of decimals, or the shortest exact text.
#pragma once

#include <string>

// |x| < 1e8: "%.*f" with digits decimals, then trailing zeros and a bare point
// removed (2.50 -> 2.5, 2.00 -> 2). Otherwise (and for inf, nan) "%g":
// 123456789 -> 1.23457e+08.
std::string doubleToString(int digits, double x);

// digits < 0: the shortest text that reads back to x, in exponent form when
// |x| > 1e17 or 0 < |x| < 1e-4. digits >= 0: doubleToString(digits, x).
// Writes at most size bytes, always terminated (size > 0), and returns the
// length of the text written (cut to fit).
int formatDouble(int digits, char* buffer, int size, double x);

// formatDouble(-1, ...) with ".0" added to a text that would read as an integer: how a float value is written
// (SString::valueOf(double), a float property's text). size must be at least 32.
int formatFloatValue(char* buffer, int size, double x);

// printf's "%g" text of x (six significant digits) without the C formatter, as
// fast as needed where lines of numbers are written and read back; returns its
// length. size must be at least 16.
int formatG(char* buffer, int size, double x);

// x rounded as doubleToString(digits, x) shows it.
double roundToDigits(int digits, double x);
