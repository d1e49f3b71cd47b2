// foundation/text/big_number.h - fixed-size unsigned big integers for exact decimal digit generation.
//
// A BigNumber holds up to MAX_BLOCKS 32-bit blocks, least significant first,
// on the stack: enough for any double scaled by a power of ten, which is all
// the digit generator needs. Results must fit; that is the caller's contract
// (checked by asserts). No operation allocates.
#pragma once

#include <cstdint>

class BigNumber {
 public:
  static constexpr int MAX_BLOCKS = 35;

  BigNumber() = default;
  explicit BigNumber(uint64_t value) { setUInt64(value); }

  void setUInt64(uint64_t value);
  void setUInt32(uint32_t value);
  // 2^exponent.
  void setPow2(unsigned exponent);
  // 10^exponent, from the 32-bit powers and the big constants 10^8 .. 10^256.
  void setPow10(unsigned exponent);

  bool isZero() const { return length == 0; }
  int getLength() const { return length; }
  uint32_t getBlock(int i) const { return blocks[i]; }

  // -1, 0 or 1 as a is below, equal to or above b.
  static int compare(const BigNumber& a, const BigNumber& b);
  static void add(BigNumber& result, const BigNumber& a, const BigNumber& b);
  // result must not be a or b.
  static void multiply(BigNumber& result, const BigNumber& a, const BigNumber& b);
  static void multiply(BigNumber& result, const BigNumber& a, uint32_t b);
  static void multiply2(BigNumber& result, const BigNumber& a);

  void multiplyBy2();
  void multiplyBy10();
  void multiplyBy(const BigNumber& factor);
  void multiplyByPow10(unsigned exponent);
  void shiftLeft(unsigned bits);

  // Divides in place, keeping the remainder, and returns the quotient.
  // The quotient must be at most 9 and the divisor's highest block must lie
  // in [8, 429496729], so that one estimate and one correction find it.
  uint32_t divideWithRemainderMaxQuotient9(const BigNumber& divisor);

  // Index of the highest set bit of a 32-bit word (0 for 0).
  static unsigned highBit32(uint32_t value);

 private:
  void trim();
  void setBlocks(const uint32_t* source, int n);

  // Only blocks below length are ever read, so the rest stays uninitialized.
  int length = 0;
  uint32_t blocks[MAX_BLOCKS];
};
