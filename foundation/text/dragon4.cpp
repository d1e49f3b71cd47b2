// foundation/text/dragon4.cpp - exact decimal text of doubles and floats (Dragon4 digit generation).
#include "foundation/text/dragon4.h"

#include "foundation/text/big_number.h"
#include "foundation/log/log.h"
#include "foundation/text/shortest_digits.h"

#include <cassert>
#include <cmath>
#include <cstring>

unsigned generateDigits(uint64_t mantissa, int exponent, unsigned highBit, bool unequalMargins,
                        int cutoffMode, unsigned cutoffNumber, char* buffer, unsigned bufferSize,
                        int* decimalExponent) {
  assert(bufferSize > 0 && mantissa < (uint64_t(1) << 61));
  if (mantissa == 0) {
    buffer[0] = '0';
    *decimalExponent = 0;
    return 1;
  }

  // value / scale is the number; the margins are the distances to its
  // neighbours, all scaled so that they are integers.
  BigNumber scale, value, marginLow, marginHighStorage;
  BigNumber* marginHigh = &marginLow;
  int factor = unequalMargins ? 4 : 2;
  value.setUInt64(uint64_t(factor) * mantissa);
  if (exponent > 0) {
    value.shiftLeft(unsigned(exponent));
    scale.setUInt32(uint32_t(factor));
    marginLow.setPow2(unsigned(exponent));
  } else {
    scale.setPow2(unsigned((factor == 4 ? 2 : 1) - exponent));
    marginLow.setUInt32(1);
  }
  if (unequalMargins) {
    marginHigh = &marginHighStorage;
    BigNumber::multiply2(*marginHigh, marginLow);
  }
  auto updateMarginHigh = [&] {
    if (unequalMargins) BigNumber::multiply2(*marginHigh, marginLow);
  };

  // log10(2), biased low: the estimate is the true exponent or one less.
  int digitExponent = int(std::ceil(double(int(highBit) + exponent) * 0.30102999566398119521 - 0.69));
  int cutoff = int(cutoffNumber);
  if (cutoffMode == CUTOFF_FRACTION_LENGTH && digitExponent <= -cutoff) digitExponent = 1 - cutoff;

  if (digitExponent > 0) {
    scale.multiplyByPow10(unsigned(digitExponent));
  } else if (digitExponent < 0) {
    BigNumber power;
    power.setPow10(unsigned(-digitExponent));
    value.multiplyBy(power);
    marginLow.multiplyBy(power);
    updateMarginHigh();
  }

  if (BigNumber::compare(value, scale) >= 0) {
    digitExponent++;
  } else {
    value.multiplyBy10();
    marginLow.multiplyBy10();
    updateMarginHigh();
  }

  int cutoffExponent = digitExponent - int(bufferSize);
  if (cutoffMode == CUTOFF_TOTAL_LENGTH && digitExponent - cutoff > cutoffExponent)
    cutoffExponent = digitExponent - cutoff;
  else if (cutoffMode == CUTOFF_FRACTION_LENGTH && -cutoff > cutoffExponent)
    cutoffExponent = -cutoff;
  *decimalExponent = digitExponent - 1;

  // With the scale's top block in [8, 429496729] a single estimate per digit
  // is off by at most one.
  uint32_t topBlock = scale.getBlock(scale.getLength() - 1);
  if (topBlock < 8 || topBlock > 429496729) {
    unsigned shift = (32 + 27 - BigNumber::highBit32(topBlock)) % 32;
    scale.shiftLeft(shift);
    value.shiftLeft(shift);
    marginLow.shiftLeft(shift);
    updateMarginHigh();
  }

  unsigned count = 0;
  uint32_t digit = 0;
  bool low = false, high = false;
  if (cutoffMode == CUTOFF_NONE) {
    BigNumber valueHigh;
    for (;;) {
      digitExponent--;
      digit = value.divideWithRemainderMaxQuotient9(scale);
      BigNumber::add(valueHigh, value, *marginHigh);
      low = BigNumber::compare(value, marginLow) < 0;
      high = BigNumber::compare(valueHigh, scale) > 0;
      if (low || high || digitExponent <= cutoffExponent) break;
      buffer[count++] = char('0' + digit);
      value.multiplyBy10();
      marginLow.multiplyBy10();
      updateMarginHigh();
    }
  } else {
    for (;;) {
      digitExponent--;
      digit = value.divideWithRemainderMaxQuotient9(scale);
      if (value.isZero() || digitExponent <= cutoffExponent) break;
      buffer[count++] = char('0' + digit);
      value.multiplyBy10();
    }
  }

  bool roundDown = low;
  if (low == high) {
    // Nearest of digit and digit + 1; a tie goes to the even digit.
    value.multiplyBy2();
    int order = BigNumber::compare(value, scale);
    roundDown = order < 0 || (order == 0 && (digit & 1) == 0);
  }
  if (roundDown || digit < 9) {
    buffer[count++] = char('0' + digit + (roundDown ? 0 : 1));
    return count;
  }
  // Rounding up a 9: drop the trailing 9s and carry into the digit before.
  while (count > 0 && buffer[count - 1] == '9') count--;
  if (count == 0) {
    buffer[0] = '1';
    *decimalExponent += 1;
    return 1;
  }
  buffer[count - 1]++;
  return count;
}

unsigned infNanText(char* buffer, unsigned bufferSize, uint64_t mantissa, unsigned hexWidth) {
  if (bufferSize == 0) return 0;
  unsigned room = bufferSize - 1;
  unsigned length = room < 3 ? room : 3;
  memcpy(buffer, mantissa == 0 ? "Inf" : "NaN", length);
  if (mantissa != 0 && room > 3) {
    if (hexWidth > 16) hexWidth = 16;
    unsigned digits = hexWidth < room - 3 ? hexWidth : room - 3;
    for (unsigned i = 0; i < digits; i++)
      buffer[length + digits - 1 - i] = "0123456789abcdef"[(mantissa >> (4 * i)) & 0xF];
    length += digits;
  }
  buffer[length] = 0;
  return length;
}

namespace {

// An IEEE binary value split for digit generation.
struct BinaryValue {
  bool negative;
  bool infOrNan;  // all exponent bits set; fraction is the payload
  uint64_t fraction;
  unsigned hexWidth;
  uint64_t mantissa;
  int exponent;
  unsigned highBit;
  bool unequalMargins;
};

unsigned highBit64(uint64_t value) {
  return value >> 32 ? 32 + BigNumber::highBit32(uint32_t(value >> 32)) : BigNumber::highBit32(uint32_t(value));
}

BinaryValue splitBinary(uint64_t bits, int fractionBits, int exponentBits) {
  BinaryValue v{};
  uint64_t fractionMask = (uint64_t(1) << fractionBits) - 1;
  uint32_t exponentMask = (uint32_t(1) << exponentBits) - 1;
  uint32_t biased = uint32_t(bits >> fractionBits) & exponentMask;
  int bias = int(exponentMask >> 1) + fractionBits;  // 1075 for doubles, 150 for floats
  v.negative = (bits >> (fractionBits + exponentBits)) & 1;
  v.fraction = bits & fractionMask;
  v.hexWidth = unsigned(fractionBits + 3) / 4;
  v.infOrNan = biased == exponentMask;
  if (biased != 0) {
    v.mantissa = v.fraction | (uint64_t(1) << fractionBits);
    v.exponent = int(biased) - bias;
    v.highBit = unsigned(fractionBits);
    v.unequalMargins = v.fraction == 0 && biased > 1;
  } else {
    v.mantissa = v.fraction;
    v.exponent = 1 - bias;
    v.highBit = highBit64(v.fraction);
  }
  return v;
}

// The digits of v for generateDigits' cut-off. Shortest digits that fit come
// from the fast path when it can decide; when they don't fit, the cut-off
// rounds them, and that is left to Dragon4.
unsigned valueDigits(const BinaryValue& v, int cutoffMode, unsigned cutoffNumber, char* buffer, unsigned room,
                     int* decimalExponent) {
  if (cutoffMode == CUTOFF_NONE && v.mantissa != 0) {
    char local[SHORTEST_DIGITS_MAX];
    char* digits = room >= SHORTEST_DIGITS_MAX ? buffer : local;
    unsigned n = shortestDigits(v.mantissa, v.exponent, v.unequalMargins, digits, decimalExponent);
    if (n > 0 && n <= room) {
      if (digits == local) memcpy(buffer, local, n);
      return n;
    }
  }
  return generateDigits(v.mantissa, v.exponent, v.highBit, v.unequalMargins, cutoffMode, cutoffNumber, buffer,
                        room, decimalExponent);
}

// d1 d2 ... with the decimal exponent E of d1, as 0.00125, 12.5 or 100.
unsigned writePositional(char* buffer, unsigned room, const BinaryValue& v, int precision) {
  int e;
  unsigned n = valueDigits(v, precision < 0 ? CUTOFF_NONE : CUTOFF_FRACTION_LENGTH,
                           precision < 0 ? 0 : unsigned(precision), buffer, room, &e);
  unsigned fractionDigits = 0;
  bool hasPoint = false;
  if (e >= 0) {
    unsigned whole = unsigned(e) + 1;
    if (n <= whole) {
      if (whole > room) whole = room;
      while (n < whole) buffer[n++] = '0';
    } else {
      // n <= room, so whole < room here.
      fractionDigits = n - whole;
      if (fractionDigits > room - whole - 1) fractionDigits = room - whole - 1;
      n = whole;
      if (fractionDigits > 0) {
        memmove(buffer + whole + 1, buffer + whole, fractionDigits);
        buffer[whole] = '.';
        hasPoint = true;
        n = whole + 1 + fractionDigits;
      }
    }
  } else if (room <= 2) {
    buffer[0] = '0';
    if (room == 2) buffer[1] = '.';
    n = room;
  } else {
    unsigned zeros = unsigned(-e - 1);
    if (zeros > room - 2) zeros = room - 2;
    unsigned start = 2 + zeros;
    unsigned digits = n < room - start ? n : room - start;
    memmove(buffer + start, buffer, digits);
    buffer[0] = '0';
    buffer[1] = '.';
    memset(buffer + 2, '0', zeros);
    hasPoint = true;
    fractionDigits = zeros + digits;
    n = start + digits;
  }

  if (precision > 0 && unsigned(precision) > fractionDigits && n < room) {
    if (!hasPoint) buffer[n++] = '.';
    unsigned end = n + (unsigned(precision) - fractionDigits);
    if (end > room) end = room;
    while (n < end) buffer[n++] = '0';
  }
  buffer[n] = 0;
  return n;
}

// d1.d2...e+X, the exponent without leading zeros: 1e+20, 1.5e-5.
unsigned writeScientific(char* buffer, unsigned room, const BinaryValue& v, int precision) {
  int e;
  unsigned n = valueDigits(v, precision < 0 ? CUTOFF_NONE : CUTOFF_TOTAL_LENGTH,
                           precision < 0 ? 0 : unsigned(precision) + 1, buffer, room, &e);
  unsigned fractionDigits = n - 1;
  unsigned fractionRoom = room >= 2 ? room - 2 : 0;
  if (fractionDigits > fractionRoom) fractionDigits = fractionRoom;
  unsigned length = 1;
  if (fractionDigits > 0) {
    memmove(buffer + 2, buffer + 1, fractionDigits);
    buffer[1] = '.';
    length = 2 + fractionDigits;
  }
  if (precision > 0 && unsigned(precision) > fractionDigits && length < room) {
    if (fractionDigits == 0) buffer[length++] = '.';
    unsigned end = length + (unsigned(precision) - fractionDigits);
    if (end > room) end = room;
    while (length < end) buffer[length++] = '0';
  }

  char exponentText[8];
  unsigned exponentLength = 0;
  exponentText[exponentLength++] = 'e';
  exponentText[exponentLength++] = e < 0 ? '-' : '+';
  unsigned magnitude = unsigned(e < 0 ? -e : e);
  char digits[4];
  unsigned digitCount = 0;
  do {
    digits[digitCount++] = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0 && digitCount < sizeof digits);
  while (digitCount > 0) exponentText[exponentLength++] = digits[--digitCount];
  if (exponentLength > room - length) exponentLength = room - length;
  memcpy(buffer + length, exponentText, exponentLength);
  length += exponentLength;
  buffer[length] = 0;
  return length;
}

unsigned binaryToDecimal(const char* function, char* buffer, unsigned bufferSize, const BinaryValue& v,
                         int format, int precision) {
  if (bufferSize == 0) return 0;
  if (format != DECIMAL_POSITIONAL && format != DECIMAL_SCIENTIFIC) {
    logPrintf("", function, LOG_ERROR, "unknown format %d (expected 0 or 1)", format);
    buffer[0] = 0;
    return 0;
  }
  unsigned length = 0;
  if (v.negative && bufferSize > 1) {
    buffer[0] = '-';
    buffer++;
    bufferSize--;
    length = 1;
  }
  if (bufferSize == 1) {
    buffer[0] = 0;
    return length;
  }
  if (v.infOrNan) return length + infNanText(buffer, bufferSize, v.fraction, v.hexWidth);
  if (format == DECIMAL_POSITIONAL) return length + writePositional(buffer, bufferSize - 1, v, precision);
  return length + writeScientific(buffer, bufferSize - 1, v, precision);
}

}  // namespace

unsigned doubleToDecimal(char* buffer, unsigned bufferSize, double value, int format, int precision) {
  uint64_t bits;
  memcpy(&bits, &value, sizeof bits);
  return binaryToDecimal("doubleToDecimal", buffer, bufferSize, splitBinary(bits, 52, 11), format, precision);
}

unsigned floatToDecimal(char* buffer, unsigned bufferSize, float value, int format, int precision) {
  uint32_t bits;
  memcpy(&bits, &value, sizeof bits);
  return binaryToDecimal("floatToDecimal", buffer, bufferSize, splitBinary(bits, 23, 8), format, precision);
}
