// foundation/text/dragon4.h - exact decimal text of doubles and floats (Dragon4 digit generation).
//
// With precision -1 the digits are the shortest that read back to the same
// binary value; with precision n >= 0 they are correctly rounded to n digits
// after the point (positional) or n + 1 significant digits (scientific).
// All arithmetic is on stack big integers; nothing allocates. The formatters
// take shortest digits from shortestDigits (shortest_digits.h) when it can
// decide: the same digits, in 128-bit arithmetic.
#pragma once

#include <cstdint>

enum DecimalFormat {
  DECIMAL_POSITIONAL = 0,  // 123.456, 0.00125, 100000000000000000
  DECIMAL_SCIENTIFIC = 1,  // 1.23456e+2, 1.25e-3, 1e+17
};

enum DigitCutoff {
  CUTOFF_NONE = 0,             // shortest digits that identify the value
  CUTOFF_TOTAL_LENGTH = 1,     // at most cutoffNumber significant digits
  CUTOFF_FRACTION_LENGTH = 2,  // no digits below 10^-cutoffNumber
};

// Writes the decimal digits of mantissa * 2^exponent (no point, no sign) into
// buffer, at most bufferSize (>= 1) of them, not terminated. The mantissa is
// below 2^61 and highBit is the index of its highest set bit; unequalMargins says that the next
// value below is only half as far as the next value above (a power of two).
// Sets *decimalExponent to the power of ten of the first digit and returns the
// number of digits. A zero mantissa gives "0" with exponent 0.
unsigned generateDigits(uint64_t mantissa, int exponent, unsigned highBit, bool unequalMargins,
                        int cutoffMode, unsigned cutoffNumber, char* buffer, unsigned bufferSize,
                        int* decimalExponent);

// Writes value in format (DecimalFormat) with precision (-1: shortest) into
// buffer and returns the text's length. The text is always terminated when
// bufferSize > 0 and cut to fit. Negative values (-0, -Inf and NaNs with the
// sign bit too) start with '-'. Infinities give "Inf", NaNs "NaN" and their
// payload in hexadecimal. An unknown format logs an error and gives "".
unsigned doubleToDecimal(char* buffer, unsigned bufferSize, double value, int format, int precision);
unsigned floatToDecimal(char* buffer, unsigned bufferSize, float value, int format, int precision);

// "Inf" for a zero mantissa, otherwise "NaN" followed, room permitting, by
// the lowest hexWidth hexadecimal digits of the mantissa. Cut to fit and
// terminated when bufferSize > 0; returns the length.
unsigned infNanText(char* buffer, unsigned bufferSize, uint64_t mantissa, unsigned hexWidth);
