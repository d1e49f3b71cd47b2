// tests/neuro/ni_energy_test.cpp - the energy level sensor Energy.
#include "neuro/ni_energy.h"

#include "model/model.h"
#include "tests/neuro/fake_neuro_body.h"
#include "tests/neuro/neuro_test_support.h"
#include <gtest/gtest.h>

namespace {

TEST(NI_Energy, FractionOfTheStartEnergy) {
  struct Case {
    const char* model;
    double energy, expected;
  };
  // The reading is the body's energy divided by the model's "se": 50 / 200 = 0.25, and 300 / 200 =
  // 1.5, so it may exceed 1.
  const Case cases[] = {
      {"m:se=200\np:\n", 50, 0.25},
      {"m:se=200\np:\n", 300, 1.5},
      {"m:se=0\np:\n", 50, 0},  // no start energy: no division
  };
  for (const Case& c : cases) {
    FakeNeuroBody body;
    body.energy = c.energy;
    NetFixture f;
    // Set before buildModel, which passes this pointer to the network it makes.
    f.body = &body;
    f.buildModel(std::string(c.model) + "n:d=Energy\n");
    f.steps(1);
    EXPECT_DOUBLE_EQ(f.state(0), c.expected) << c.model << c.energy;
  }
}

}  // namespace
