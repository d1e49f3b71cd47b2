// tests/neuro/ni_sinus_test.cpp - the sine generator's period, frequency and phase.
#include "neuro/ni_sinus.h"

#include "tests/neuro/neuro_test_support.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Records a lone sine neuron's state over 200 steps and compares quarter points and the repeat
// after 100 steps.
TEST(NISinus, CompletesOnePeriodInOneHundredSteps) {
  NetFixture f;
  f.build("n:d=Sin\n");
  double states[201];
  states[0] = f.state(0);
  for (int i = 1; i <= 200; i++) {
    f.steps(1);
    states[i] = f.state(0);
  }
  EXPECT_NEAR(states[25], 1.0, 1e-9);
  EXPECT_NEAR(states[50], 0.0, 1e-9);
  EXPECT_NEAR(states[75], -1.0, 1e-9);
  EXPECT_NEAR(states[100], 0.0, 1e-9);
  for (int i = 1; i <= 100; i++) EXPECT_NEAR(states[i + 100], states[i], 1e-9) << i;
}

TEST(NISinus, InputAndStartPhaseShiftTheFrequencyAndPhase) {
  NetFixture f;
  f.build("n:d=*\nn:d=\"Sin:t=1\"\nc:1, 0, 0.5\n");
  f.steps(1);
  // The input joins the phase increment, so it accumulates: 0.5 is added once after one step and
  // twice after two, while t shifts the start by 1.
  EXPECT_DOUBLE_EQ(f.state(1), std::sin(1 + 0.06283185307 + 0.5));
  f.steps(1);
  EXPECT_DOUBLE_EQ(f.state(1), std::sin(1 + 2 * (0.06283185307 + 0.5)));
}

}  // namespace
