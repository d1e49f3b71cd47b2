// tests/neuro/ni_ch_sel_test.cpp - ChSel reads one channel, clamped to the ones there are.
#include "neuro/ni_ch_sel.h"

#include "tests/neuro/neuro_test_support.h"
#include <gtest/gtest.h>

namespace {

TEST(NIChSel, ChannelBeyondTheLastReadsTheLast) {
  struct Case {
    const char* reader;
    double expected;
  };
  const Case cases[] = {
      {"\"ChSel:ch=5\"", -0.5}, {"\"ChSel:ch=1\"", -0.5}, {"\"ChSel:ch=0\"", 0.25}, {"\"ChSel:ch=-3\"", 0.25},
  };
  for (const Case& c : cases) {
    NetFixture f;
    f.build(channelReader(c.reader, {0.25, -0.5}, 0));
    f.steps(2);
    EXPECT_DOUBLE_EQ(f.state(2), c.expected) << c.reader;
  }
}

}  // namespace
