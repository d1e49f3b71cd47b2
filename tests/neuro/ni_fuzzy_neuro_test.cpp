// tests/neuro/ni_fuzzy_neuro_test.cpp - the fuzzy controller: rule firing, defuzzification and refused texts.
#include "neuro/ni_fuzzy_neuro.h"

#include "tests/neuro/neuro_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// A constant feeding the controller through weight input (the input value),
// read by one standard neuron.
std::string controller(const std::string& properties, double input) {
  return "n:d=*\nn:d=\"Fuzzy:" + properties + "\"\nn:d=N\nc:1, 0, " + std::to_string(input) + "\nc:2, 1\n";
}

const char* const kTwoSets = "ns=2, nr=1, fs=-1;-1;-0.5;0;0;0.5;1;1;, fr=0;0:0;1/";

TEST(NIFuzzyNeuro, RuleConcludesOnThePlateauCentreOfItsSet) {
  struct Case {
    const char* properties;
    double input;
    double expected;
  };
  const Case cases[] = {
      {kTwoSets, -0.75, 0.75},  // fully in set 0: centre of set 1
      {kTwoSets, -0.25, 0.75},  // fires with 0.5, one rule: the same centre
      {kTwoSets, 0.5, 0.0},     // does not fire: no weight, output 0
      {"ns=1, nr=1, fs=-1;0;0;1;, fr=0;0:0;0/", 0.3, 0.0},
      // activations 0.2 and 0.6 on channel 0, centres 1 and 0
      {"ns=3, nr=2, fs=0;1;1;1;1;1;1;1;-1;0;0;1;, fr=0;0:0;1/1;0:0;2/", 0.2, 0.25},
  };
  for (const Case& c : cases) {
    NetFixture f;
    std::string f0 = controller(c.properties, c.input);
    if (std::string(c.properties).find("nr=2") != std::string::npos) f0 += "c:1, 0, 0.6\n";
    f.build(f0);
    f.steps(3);
    EXPECT_EQ(f.net->getErrorCount(), 0) << c.properties;
    EXPECT_NEAR(f.state(1), c.expected, 1e-12) << c.properties << " at " << c.input;
  }
}

TEST(NIFuzzyNeuro, InputOutsideTheUnitRangeKeepsThePreviousOutputs) {
  NetFixture f;
  f.build(controller(kTwoSets, -0.75));
  f.steps(3);
  ASSERT_NEAR(f.state(1), 0.75, 1e-12);
  f.neuro(1)->setInputWeight(0, 1.5);
  f.steps(3);
  EXPECT_NEAR(f.state(1), 0.75, 1e-12);
  f.neuro(1)->setInputWeight(0, 0.5);
  f.steps(3);
  EXPECT_NEAR(f.state(1), 0.0, 1e-12);
}

TEST(NIFuzzyNeuro, TextsThatDoNotReadFailLateinit) {
  const char* const cases[] = {
      "ns=1, nr=1, fs=0;1;0.5;2;, fr=0;0:0;0/",   // set out of order
      "ns=2, nr=1, fs=-1;0;0;1;, fr=0;0:0;0/",    // fewer than 4 * ns numbers
      "ns=1, nr=1, fs=-1;0;0;1;, fr=0;0:0;0",     // no final "/"
      "ns=1, nr=1, fs=-1;0;0;1;, fr=0;0: 0;0/",   // a blank
      "ns=1, nr=1, fs=-1;0;0;1;, fr=0;1:0;0/",    // set index equal to ns
      "ns=1, nr=2, fs=-1;0;0;1;, fr=0;0:0;0/",    // fewer rules than nr
      "ns=1, nr=1, fs=-1;0;0;1;, fr=0;0/0;0:",    // "/" before ":"
      "ns=1, nr=1, fs=-1;0;0;1;, fr=0;0:0;0:0;0/",  // two ":" in one rule
      "ns=1, nr=1, fs=-1;0;0;1;, fr=0;0:1;0/",    // output 1, but one channel
      "ns=1, nr=1, fs=-1;0;0;1;",                 // no rules
      "ns=1000000000, nr=1, fs=-1;0;0;1;, fr=0;0:0;0/",  // counts far beyond the texts
      "ns=1, nr=1000000000, fs=-1;0;0;1;, fr=0;0:0;0/",
  };
  for (const char* c : cases) {
    LogCapture log;
    NetFixture f;
    f.build(controller(c, 0.5));
    EXPECT_EQ(f.net->getErrorCount(), 1) << c;
    ASSERT_NE(f.impl(1), nullptr) << c;
    EXPECT_EQ(f.impl(1)->status, NeuroImpl::STATUS_INIT_FAILED) << c;
  }
}

TEST(NIFuzzyNeuro, ChannelCountIsTheNumberOfReaders) {
  struct Case {
    const char* readers;
    int channels;
  };
  const Case cases[] = {{"", 1}, {"n:d=N\nc:2, 1\n", 1}, {"n:d=N\nn:d=N\nc:2, 1\nc:3, 1\nc:3, 1\n", 3}};
  for (const Case& c : cases) {
    NetFixture f;
    f.build(std::string("n:d=*\nn:d=\"Fuzzy:") + kTwoSets + "\"\nc:1, 0, -0.75\n" + c.readers);
    ASSERT_NE(f.impl(1), nullptr) << c.readers;
    EXPECT_EQ(f.impl(1)->getChannelCount(), c.channels) << c.readers;
  }
}

TEST(NIFuzzyNeuro, ConclusionsReachTheirOwnChannels) {
  NetFixture f;
  // two readers: output 1 gets set 0 (centre -0.75), output 0 set 1 (centre 0.75)
  f.build(
      "n:d=*\nn:d=\"Fuzzy:ns=2, nr=1, fs=-1;-1;-0.5;0;0;0.5;1;1;, fr=0;0:0;1;1;0/\"\nn:d=N\nn:d=N\n"
      "c:1, 0, -0.75\nc:2, 1\nc:3, 1\n");
  f.steps(3);
  EXPECT_NEAR(f.impl(1)->getState(0), 0.75, 1e-12);
  EXPECT_NEAR(f.impl(1)->getState(1), -0.75, 1e-12);
}

TEST(NIFuzzyNeuro, InputWithoutConnectionReadsZero) {
  NetFixture f;
  // input 0 (0.9) is outside set 0; input 1 does not exist and reads 0, inside it
  const char* sets = "ns=2, fs=-0.5;-0.25;0.25;0.5;0;0.5;1;1;, nr=1, fr=";
  f.build(controller(std::string(sets) + "1;0:0;1/", 0.9));
  f.steps(3);
  EXPECT_NEAR(f.state(1), 0.75, 1e-12);
  NetFixture g;
  g.build(controller(std::string(sets) + "0;0:0;1/", 0.9));
  g.steps(3);
  EXPECT_NEAR(g.state(1), 0.0, 1e-12);
}

}  // namespace
