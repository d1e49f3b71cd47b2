// tests/foundation/platform/fp_trap_guard_test.cpp - tests of FPTrapGuard, holds the divide-by-zero trap off for one scope.
#include "foundation/platform/fp_trap_guard.h"

#include "foundation/platform/platform.h"
#include <cfenv>
#include <cmath>
#include <gtest/gtest.h>

namespace {

bool trapOn() { return (fegetexcept() & FE_DIVBYZERO) != 0; }

// Keeps the library call from being folded at compile time.
volatile double zero = 0.0;

TEST(FPTrapGuard, LibraryPolesGiveInfinityUnderTheTrap) {
  ASSERT_TRUE(trapOn());  // as every test starts
  double logZero, powZero;
  {
    FPTrapGuard guard;
    EXPECT_FALSE(trapOn());
    logZero = std::log(zero);
    powZero = std::pow(zero, -1.0);
  }
  EXPECT_EQ(logZero, -HUGE_VAL);
  EXPECT_EQ(powZero, HUGE_VAL);
  EXPECT_TRUE(trapOn());
  EXPECT_FALSE(fetestexcept(FE_DIVBYZERO));  // no pending flag left behind
}

TEST(FPTrapGuard, KeepsTheTrapOffWhenItWasOff) {
  disableFPExceptions();
  {
    FPTrapGuard outer;
    { FPTrapGuard inner; }
    EXPECT_FALSE(trapOn());
  }
  EXPECT_FALSE(trapOn());
  enableFPExceptions();
  {
    FPTrapGuard outer;
    { FPTrapGuard inner; }
    EXPECT_FALSE(trapOn());  // the inner guard restores the outer's "off"
  }
  EXPECT_TRUE(trapOn());
}

}  // namespace
