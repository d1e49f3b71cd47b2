// tests/neuro/ni_channelize_test.cpp - each input of Ch becomes a channel.
#include "neuro/ni_channelize.h"

#include "tests/neuro/neuro_test_support.h"
#include <gtest/gtest.h>

namespace {

TEST(NIChannelize, EachInputBecomesAChannel) {
  NetFixture f;
  // The constant is 1, so each weight arrives unchanged as one channel, numbered in the order of
  // the "c:" lines: 0.25, -0.5, 0.75.
  f.build(channelReader("N", {0.25, -0.5, 0.75}, 0));
  f.steps(1);
  NeuroImpl* ch = f.impl(1);
  ASSERT_EQ(ch->getChannelCount(), 3);
  EXPECT_DOUBLE_EQ(ch->getState(0), 0.25);
  EXPECT_DOUBLE_EQ(ch->getState(1), -0.5);
  EXPECT_DOUBLE_EQ(ch->getState(2), 0.75);
}

}  // namespace
