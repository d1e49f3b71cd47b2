// tests/neuro/ni_ch_mux_test.cpp - the selector of ChMux sweeps and blends the channels.
#include "neuro/ni_ch_mux.h"

#include "tests/neuro/neuro_test_support.h"
#include <gtest/gtest.h>

namespace {

TEST(NIChMux, SelectorSweepsAndBlendsTheChannels) {
  const double a = 0.2, b = -0.6, c = 0.9;
  struct Case {
    double selector;
    double expected;
  };
  const Case cases[] = {
      {-1, a}, {0, b}, {1, c}, {-0.5, (a + b) / 2}, {0.5, (b + c) / 2}, {-7, a}, {7, c},
  };
  for (const Case& k : cases) {
    NetFixture f;
    f.build(channelReader("ChMux", {a, b, c}, k.selector));
    f.steps(2);  // Ch and ChMux share a level: the mux sees the channels one step later
    EXPECT_NEAR(f.state(2), k.expected, 1e-12) << "selector " << k.selector;
  }
}

TEST(NIChMux, SingleChannelOrMissingSignalPassesThrough) {
  NetFixture f;
  f.build("n:d=*\nn:d=ChMux\nn:d=ChMux\nc:1, 0\nc:1, 0, 0.3\nc:2, 0\n");
  f.steps(1);
  EXPECT_DOUBLE_EQ(f.state(1), 0.3);
  EXPECT_EQ(f.state(2), 0.0);
}

}  // namespace
