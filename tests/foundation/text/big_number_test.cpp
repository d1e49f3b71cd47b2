// tests/foundation/text/big_number_test.cpp - fixed-size big integer arithmetic.
#include "foundation/text/big_number.h"

#include <gtest/gtest.h>

namespace {
// Low 64 bits, for checks on values that fit.
uint64_t low64(const BigNumber& n) {
  // Blocks are 32 bits wide with the lowest first. The length is checked before each read, so a
  // number without blocks gives 0.
  uint64_t v = n.getLength() > 0 ? n.getBlock(0) : 0;
  if (n.getLength() > 1) v |= uint64_t(n.getBlock(1)) << 32;
  return v;
}
}  // namespace

TEST(BigNumber, PowersOfTenMatchRepeatedMultiplication) {
  BigNumber slow(1);
  // 10^330 is beyond any double scaled for digit generation (10^324 at most).
  for (unsigned e = 0; e <= 330; e++) {
    // The slow value starts at 1 and is multiplied after the comparison, so in round e it holds
    // exactly 10^e.
    BigNumber fast;
    fast.setPow10(e);
    ASSERT_EQ(BigNumber::compare(fast, slow), 0) << "10^" << e;
    slow.multiplyBy10();
  }
}

TEST(BigNumber, ShiftAndMultiplyAgreeWithPlainIntegers) {
  BigNumber a(0x123456789ULL);
  a.shiftLeft(20);
  EXPECT_EQ(low64(a), 0x123456789ULL << 20);
  BigNumber b(0xFFFFFFFFULL);
  b.shiftLeft(64);  // whole blocks only
  // Shifting by 64 moves the single block up by two places and fills the lower two with zeros.
  EXPECT_EQ(b.getLength(), 3);
  EXPECT_EQ(b.getBlock(2), 0xFFFFFFFFu);
  EXPECT_EQ(b.getBlock(0), 0u);

  // The true product is 2^64 + 2^48 - 65537, which needs a third block. The comparison still holds
  // because low64 and the unsigned multiplication both keep just the low 64 bits.
  BigNumber x(0xFFFFFFFFFFFFULL), y(0x10001ULL), product;
  BigNumber::multiply(product, x, y);
  EXPECT_EQ(low64(product), 0xFFFFFFFFFFFFULL * 0x10001ULL);
  BigNumber sum;
  // Adding 1 to 2^64 - 1 carries through two full blocks and has to create a third.
  BigNumber::add(sum, BigNumber(0xFFFFFFFFFFFFFFFFULL), BigNumber(1));
  EXPECT_EQ(sum.getLength(), 3);
  EXPECT_EQ(sum.getBlock(2), 1u);
}

TEST(BigNumber, DivisionGivesDigitAndRemainder) {
  // The digit generator's shape: a normalised divisor, dividend below ten times it.
  BigNumber divisor;
  divisor.setPow10(40);
  divisor.shiftLeft(3);
  uint32_t top = divisor.getBlock(divisor.getLength() - 1);
  // Brings the divisor's highest bit to bit 27 of its top block. A high bit of 20 gives a shift of
  // 7, and 30 gives 29, which carries into a new block. Ten times such a top block still fits in
  // 32 bits.
  unsigned shift = (32 + 27 - BigNumber::highBit32(top)) % 32;
  divisor.shiftLeft(shift);
  for (uint32_t q = 0; q <= 9; q++) {
    BigNumber dividend, remainder(12345);
    BigNumber::multiply(dividend, divisor, q);
    // The left operand is a copy, so add does not read from the number it is writing.
    BigNumber::add(dividend, BigNumber(dividend), remainder);
    // The quotient is returned and the remainder replaces the dividend, so 12345 must be left in
    // it.
    EXPECT_EQ(dividend.divideWithRemainderMaxQuotient9(divisor), q);
    EXPECT_EQ(BigNumber::compare(dividend, remainder), 0) << q;
  }
}

TEST(BigNumber, HighBitOfWords) {
  // Zero has no high bit and gives 0, the same answer as 1, so a caller has to tell them apart
  // itself.
  const struct { uint32_t value; unsigned bit; } cases[] = {
      {0, 0}, {1, 0}, {2, 1}, {255, 7}, {256, 8}, {0x10000, 16}, {0x80000000u, 31}, {0xFFFFFFFFu, 31}};
  for (const auto& c : cases) EXPECT_EQ(BigNumber::highBit32(c.value), c.bit) << c.value;
}
