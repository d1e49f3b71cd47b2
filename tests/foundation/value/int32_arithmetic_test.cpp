// tests/foundation/value/int32_arithmetic_test.cpp - tests of 32-bit script integer operations without undefined behaviour.
#include "foundation/value/int32_arithmetic.h"

#include <gtest/gtest.h>
#include <climits>

namespace {

// Checks the 32-bit helpers at the ends of the int range, where the plain operators would be
// undefined, against the wrapped two's complement result.
TEST(Int32Arithmetic, WrapsLikeTwosComplement) {
  EXPECT_EQ(wrapAdd(INT_MAX, 1), INT_MIN);
  EXPECT_EQ(wrapSubtract(INT_MIN, 1), INT_MAX);
  EXPECT_EQ(wrapMultiply(INT_MAX, 2), -2);
  EXPECT_EQ(wrapMultiply(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(wrapNegate(INT_MIN), INT_MIN);
  EXPECT_EQ(wrapNegate(5), -5);
  EXPECT_EQ(wrapIncrement(INT_MAX), INT_MIN);
  EXPECT_EQ(wrapDecrement(INT_MIN), INT_MAX);
}

TEST(Int32Arithmetic, DivisionEdges) {
  EXPECT_EQ(wrapDivide(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(wrapRemainder(INT_MIN, -1), 0);
  // Division rounds toward zero, so -7 / 2 is -3 and the remainder keeps the dividend's sign.
  EXPECT_EQ(wrapDivide(-7, 2), -3);
  EXPECT_EQ(wrapRemainder(-7, 2), -1);
}

TEST(Int32Arithmetic, Shifts) {
  EXPECT_EQ(shiftLeft(-1, 4), -16);
  EXPECT_EQ(shiftLeft(1, 31), INT_MIN);
  EXPECT_EQ(shiftLeft(1, 32), 1);  // count taken modulo 32
  // A count of -1 is 31 modulo 32, so only the lowest bit of 3 survives, as the sign bit.
  EXPECT_EQ(shiftLeft(3, -1), INT_MIN);
  EXPECT_EQ(shiftRight(-16, 2), -4);
  EXPECT_EQ(shiftRight(INT_MIN, 31), -1);
  EXPECT_EQ(shiftRight(256, 40), 1);
}

}  // namespace
