// tests/neuro/ni_diff_test.cpp - the differentiator gives the change of its input sum.
#include "neuro/ni_diff.h"

#include "tests/neuro/neuro_test_support.h"
#include <gtest/gtest.h>

namespace {

TEST(NIDiff, OutputsTheChangeOfItsInputSum) {
  NetFixture f;
  f.config.randinit = 1;
  f.build("n:d=*\nn:d=D\nc:1, 0\n");
  double start = f.state(1);
  f.steps(1);
  EXPECT_DOUBLE_EQ(f.state(1), 1 - start);
  f.steps(1);
  EXPECT_EQ(f.state(1), 0.0);
}

}  // namespace
