#include "neuro/ni_channel.h"

#include "tests/neuro/neuro_test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A constant feeding a Ch with one input per channel value (the weights),
// and that Ch feeding a reader neuron of the given class, which takes the
// constant times selectorWeight first when the reader is ChMux.
std::string channelReader(const char* reader, const std::vector<double>& channels, double selectorWeight) {
  std::string f0 = "n:d=*\nn:d=Ch\nn:d=" + std::string(reader) + "\n";
  for (double c : channels) f0 += "c:1, 0, " + std::to_string(c) + "\n";
  if (std::string(reader) == "ChMux") f0 += "c:2, 0, " + std::to_string(selectorWeight) + "\n";
  f0 += "c:2, 1\n";
  return f0;
}

TEST(NIChannelize, EachInputBecomesAChannel) {
  NetFixture f;
  f.build(channelReader("N", {0.25, -0.5, 0.75}, 0));
  f.steps(1);
  NeuroImpl* ch = f.impl(1);
  ASSERT_EQ(ch->getChannelCount(), 3);
  EXPECT_DOUBLE_EQ(ch->getState(0), 0.25);
  EXPECT_DOUBLE_EQ(ch->getState(1), -0.5);
  EXPECT_DOUBLE_EQ(ch->getState(2), 0.75);
}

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
