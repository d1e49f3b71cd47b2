// foundation/text/shortest_digits.h - fast shortest decimal digits of a binary value, in 64/128-bit integers.
//
// Gives the same digits as generateDigits in shortest mode (exclusive
// margins, last digit rounded to nearest, ties to even) with an unlimited
// buffer. The value is scaled by a 128-bit power of ten that is rounded down;
// where that rounding could change a decision the function gives up and the
// caller runs the exact big-integer generator instead.
#pragma once

#include <cstdint>

// Room for the digits of any double or float.
constexpr unsigned SHORTEST_DIGITS_MAX = 20;

// Writes the shortest digits of mantissa * 2^exponent into digits (room for
// SHORTEST_DIGITS_MAX, not terminated), sets *decimalExponent to the power of
// ten of the first digit and returns the number of digits; returns 0 when it
// cannot decide exactly. mantissa is in [1, 2^53], exponent in [-1074, 971];
// unequalMargins as for generateDigits.
unsigned shortestDigits(uint64_t mantissa, int exponent, bool unequalMargins, char* digits, int* decimalExponent);
