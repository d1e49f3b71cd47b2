// foundation/text/shortest_digits.cpp - fast shortest decimal digits of a binary value, in 64/128-bit integers.
#include "foundation/text/shortest_digits.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstring>

// The value and the bounds of its rounding interval are X * 2^(exponent-2)
// for the integers X = 4m (value), 4m-2 or 4m-1 (lower, exclusive) and 4m+2
// (upper, exclusive). All three are scaled by 10^-k, with k chosen so that
// the interval is more than ten units wide and the scaled numbers stay below
// 2^63. From their floors, dropping decimal digits while the interval still
// holds a multiple of the next power of ten gives the shortest length; the
// last dropped digit and whether anything below it was nonzero decide the
// rounding. That is what the big-integer generator finds digit by digit.

namespace {

using uint128 = unsigned __int128;

// 10^-k is about (high * 2^64 + low) * 2^exponent, the 128-bit factor
// rounded down and its top bit set.
struct Power {
  uint64_t high;
  uint64_t low;
  int exponent;
};

constexpr int K_MIN = -326;  // floorLog10Pow2(-1074) - 2
constexpr int K_MAX = 290;   // floorLog10Pow2(971) - 2

// Unsigned integer of 27 32-bit words, least significant first, for building
// the table at compile time.
struct TableInteger {
  static constexpr int WORDS = 27;
  uint32_t words[WORDS] = {};

  constexpr void multiplyBy5() {
    uint64_t carry = 0;
    for (uint32_t& w : words) {
      uint64_t product = uint64_t(w) * 5 + carry;
      w = uint32_t(product);
      carry = product >> 32;
    }
  }
  // Rounds down, so repeated divisions give floor(a / 5^n) exactly.
  constexpr void divideBy5() {
    uint64_t remainder = 0;
    for (int i = WORDS - 1; i >= 0; i--) {
      uint64_t current = (remainder << 32) | words[i];
      words[i] = uint32_t(current / 5);
      remainder = current % 5;
    }
  }
  constexpr int bitLength() const {
    for (int i = WORDS - 1; i >= 0; i--)
      if (words[i] != 0) return 32 * i + int(std::bit_width(words[i]));
    return 0;
  }
  // The 64 bits from bit position up; bits below 0 read as zero.
  constexpr uint64_t bitsFrom(int position) const {
    uint64_t result = 0;
    for (int i = 63; i >= 0; i--) {
      int b = position + i;
      result = (result << 1) | (b >= 0 && ((words[b / 32] >> (b % 32)) & 1));
    }
    return result;
  }
  // The top 128 bits as a Power of value * 2^scale.
  constexpr Power top128(int scale) const {
    int bits = bitLength();
    return {bitsFrom(bits - 64), bitsFrom(bits - 128), bits - 128 + scale};
  }
};

constexpr std::array<Power, K_MAX - K_MIN + 1> makePowers() {
  std::array<Power, K_MAX - K_MIN + 1> table{};
  // 10^b = 5^b * 2^b, with 5^b exact.
  TableInteger five;
  five.words[0] = 1;
  for (int b = 0; b <= -K_MIN; b++) {
    if (b > 0) five.multiplyBy5();
    table[-b - K_MIN] = five.top128(b);
  }
  // 10^-k = floor(2^M / 5^k) * 2^(-k-M), the quotient still wider than 128 bits.
  constexpr int M = 32 * TableInteger::WORDS - 1;
  TableInteger quotient;
  quotient.words[TableInteger::WORDS - 1] = uint32_t(1) << 31;
  for (int k = 1; k <= K_MAX; k++) {
    quotient.divideBy5();
    table[k - K_MIN] = quotient.top128(-k - M);
  }
  return table;
}

constexpr std::array<Power, K_MAX - K_MIN + 1> POWERS = makePowers();

// floor(e * log10(2)), exact for every exponent of a double.
int floorLog10Pow2(int e) {
  return (e * 1262611) >> 22;
}

// Whether x * 2^(exponent-2) * 10^-k is an integer.
bool isScaledInteger(uint64_t x, int exponent, int k) {
  int twos = exponent - 2 - k;
  if (twos < 0 && std::countr_zero(x) < -twos) return false;
  for (int i = 0; i < k; i++) {  // x < 5^24, so this ends soon
    if (x % 5 != 0) return false;
    x /= 5;
  }
  return true;
}

struct ScaledFloor {
  uint64_t value;
  bool exact;  // the scaled number is this integer
};

// floor(x * 2^(exponent-2) * 10^-k) through the rounded-down power. The
// product, its fraction cut to 64 bits, is below the true number by less than
// 2^-63 (the number is below 2^63 and the power has 128 bits), so only a
// fraction just below one can hide the true floor: then the number must be
// that next integer, else the result is false (undecided).
bool scaledFloor(uint64_t x, int exponent, int k, const Power& power, unsigned shift, ScaledFloor* result) {
  uint128 low = uint128(x) * power.low;
  uint128 high = uint128(x) * power.high + uint64_t(low >> 64);
  unsigned s = shift - 64;
  assert(s >= 1 && s <= 63 && (high >> s >> 64) == 0);
  uint64_t whole = uint64_t(high >> s);
  uint64_t fraction = (uint64_t(high) << (64 - s)) | (uint64_t(low) >> s);
  if (fraction > UINT64_MAX - 4) {
    if (!isScaledInteger(x, exponent, k)) return false;
    *result = {whole + 1, true};
    return true;
  }
  *result = {whole, fraction == 0 && isScaledInteger(x, exponent, k)};
  return true;
}

// 10^0 .. 10^19.
constexpr std::array<uint64_t, 20> POW10 = [] {
  std::array<uint64_t, 20> p{};
  p[0] = 1;
  for (int i = 1; i < 20; i++) p[i] = p[i - 1] * 10;
  return p;
}();

// Number of decimal digits of d >= 1: the bit length gives it or one less.
unsigned decimalLength(uint64_t d) {
  unsigned guess = (unsigned(std::bit_width(d)) * 1233) >> 12;
  return guess + (d >= POW10[guess]);
}

// The rounding interval in units of 10^j: it holds the integers from low + 1
// to high - upperExact, and value is the floor of the value. lastDigit is the
// value's last dropped digit; restZero tells that nothing nonzero lies below it.
struct Interval {
  uint64_t low, value, high;
  bool upperExact, restZero;
  unsigned lastDigit;
  int j;

  // Drops the lowest COUNT digits when the interval still holds a multiple
  // of 10^COUNT and the value keeps a digit; false otherwise.
  template <int COUNT>
  bool dropDigits() {
    constexpr uint64_t divisor = POW10[COUNT], unit = POW10[COUNT - 1];
    uint64_t high2 = high / divisor;
    bool upperExact2 = upperExact && high % divisor == 0;
    if (value < divisor || low / divisor >= high2 - upperExact2) return false;
    uint64_t dropped = value % divisor;
    restZero = restZero && lastDigit == 0 && dropped % unit == 0;
    lastDigit = unsigned(dropped / unit);
    value /= divisor;
    low /= divisor;
    high = high2;
    upperExact = upperExact2;
    j += COUNT;
    return true;
  }
};

constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

}  // namespace

unsigned shortestDigits(uint64_t mantissa, int exponent, bool unequalMargins, char* digits, int* decimalExponent) {
  assert(mantissa > 0 && mantissa <= (uint64_t(1) << 53) && exponent >= -1074 && exponent <= 971);
  int k = floorLog10Pow2(exponent) - 2;
  const Power& power = POWERS[k - K_MIN];
  unsigned shift = unsigned(2 - exponent - power.exponent);
  uint64_t x = 4 * mantissa;
  ScaledFloor lower, value, upper;
  if (!scaledFloor(x - (unequalMargins ? 1 : 2), exponent, k, power, shift, &lower) ||
      !scaledFloor(x, exponent, k, power, shift, &value) ||
      !scaledFloor(x + 2, exponent, k, power, shift, &upper))
    return 0;

  Interval interval{lower.value, value.value, upper.value, upper.exact, value.exact, 0, k};
  // The longest drop is found as a sum of 4s, then a 2 and a 1.
  while (interval.dropDigits<4>()) {
  }
  interval.dropDigits<2>();
  interval.dropDigits<1>();
  // Without a dropped digit the rounding of the value would need its fraction.
  if (interval.j == k) return 0;

  bool downInside = interval.low < interval.value;
  bool upInside = interval.value + 1 + interval.upperExact <= interval.high;
  assert(downInside || upInside);
  bool up = upInside;
  if (downInside && upInside) {
    unsigned last = interval.lastDigit;
    up = last > 5 || (last == 5 && (!interval.restZero || (interval.value & 1) != 0));
  }
  uint64_t d = interval.value + up;
  int j = interval.j;
  while (d % 10 == 0) {  // a carry into a new leading digit
    d /= 10;
    j++;
  }

  unsigned count = decimalLength(d);
  unsigned i = count;
  for (; i >= 2; i -= 2) {
    memcpy(digits + i - 2, DIGIT_PAIRS + 2 * (d % 100), 2);
    d /= 100;
  }
  if (i == 1) digits[0] = char('0' + d);
  *decimalExponent = j + int(count) - 1;
  return count;
}
