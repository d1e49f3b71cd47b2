// tests/neuro/ni_const_test.cpp - the constant reads 1 from the first step.
#include "neuro/ni_const.h"

#include "tests/neuro/neuro_test_support.h"
#include <gtest/gtest.h>

namespace {

TEST(NIConst, ReadsOneEvenWithRandomInitialisation) {
  NetFixture f;
  f.config.randinit = 1;
  f.build("n:d=*\nn:d=*\n");
  for (int step = 0; step < 3; step++) {
    EXPECT_EQ(f.state(0), 1.0);
    EXPECT_EQ(f.state(1), 1.0);
    f.steps(1);
  }
  EXPECT_EQ(f.impl(0)->priority, 0);
}

}  // namespace
