// tests/neuro/ni_std_neuron_test.cpp - the state update, saturation, sigmoid cut-off and start state of N (and the cut-off of Nu).
#include "neuro/ni_std_neuron.h"

#include "tests/neuro/neuro_test_support.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

TEST(NIStdNeuron, StepsFollowTheStateUpdateAndTheSigmoid) {
  // Values worked out by hand from v = (sum - x) * fo + in * v, x += v, out = 2 / (1 + e^(-x * si)) - 1.
  struct Case {
    const char* f0;
    double start;
    double expected[3];
    const char* note;
  };
  const Case cases[] = {
      {"n:d=\"N:s=0.5\"\n", 0.4621171572600098, {0.4462436102487797, 0.4176152394222128, 0.37896283518088203},
       "no input: relaxes from x = 0.5 towards 0"},
      {"n:d=*\nn:d=\"N:in=0.3,fo=0.5\"\nc:1, 0, 0.5\n", 0,
       {0.2449186624037092, 0.4218990052500078, 0.4891938316549518}, "constant input 0.5"},
      {"n:d=*\nn:d=\"Nu:in=0.3,fo=0.5\"\nc:1, 0, 0.5\n", 0.5,
       {0.6224593312018546, 0.7109495026250039, 0.7445969158274759}, "Nu: 1 / (1 + e^(-a))"},
  };
  for (const Case& c : cases) {
    NetFixture f;
    f.build(c.f0);
    int n = f.model->getNeuroCount() - 1;
    EXPECT_DOUBLE_EQ(f.state(n), c.start) << c.note;
    for (double expected : c.expected) {
      f.steps(1);
      EXPECT_DOUBLE_EQ(f.state(n), expected) << c.note;
    }
  }
}

TEST(NIStdNeuron, DefaultNeuronWithoutInputsStaysAtZero) {
  NetFixture f;
  f.build("n:d=N\n");
  for (int i = 0; i < 5; i++) {
    f.steps(1);
    EXPECT_EQ(f.state(0), 0.0);
  }
}

TEST(NIStdNeuron, InternalStateSaturatesAtTen) {
  NetFixture f;
  f.build("n:d=*\nn:d=N\nc:1, 0, 100\n");
  f.steps(300);
  auto* n = static_cast<NI_StdNeuron*>(f.impl(1));
  EXPECT_EQ(n->getInternalState(), 10.0);
  EXPECT_DOUBLE_EQ(f.state(1), 2 / (1 + std::exp(-20.0)) - 1);
}

TEST(NIStdNeuron, OutputBelowTheCutOffIsExactlyTheLowerLimit) {
  // x = 1 (the s property), so x * si is si: just below -30 gives the limit
  // exactly, at -30 the sigmoid still applies and stays off the limit.
  struct Case {
    const char* f0;
    double expected;
    double limit;
  };
  const Case cases[] = {
      {"n:d=\"N:s=1,si=-30.001\"\n", -1.0, -1.0},
      {"n:d=\"Nu:s=1,si=-30.001\"\n", 0.0, 0.0},
      {"n:d=\"N:s=1,si=-99999\"\n", -1.0, -1.0},
      {"n:d=\"N:s=1,si=-30\"\n", 2 / (1 + std::exp(30.0)) - 1, -1.0},
      {"n:d=\"Nu:s=1,si=-30\"\n", 1 / (1 + std::exp(30.0)), 0.0},
  };
  for (const Case& c : cases) {
    NetFixture f;
    f.build(c.f0);
    EXPECT_EQ(f.state(0), c.expected) << c.f0;
    if (c.expected != c.limit) {
      EXPECT_NE(f.state(0), c.limit) << c.f0;
    }
  }
}

TEST(NIStdNeuron, StartStateCarriesTheRandomOffset) {
  NetFixture f;
  f.config.randinit = 1;
  f.build("n:d=\"N:s=0.25\"\n");
  auto* n = static_cast<NI_StdNeuron*>(f.impl(0));
  double offset = n->getInternalState() - 0.25;
  EXPECT_GE(offset, -0.5);
  EXPECT_LT(offset, 0.5);
  EXPECT_DOUBLE_EQ(f.state(0), 2 / (1 + std::exp(-2 * n->getInternalState())) - 1);
}

}  // namespace
