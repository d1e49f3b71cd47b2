// tests/genetics/f0/f0_operator_test_fixture.h - F0OperatorTest, one mutation method at a time on an f0-family operator set.
#pragma once

#include "foundation/math/random_generator.h"
#include "genetics/geno_operators.h"
#include "model/neuro_class_library.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

// Seeds the shared generator, lets mutations add the default neuron classes,
// and runs the operators on heap texts as GenMan hands them over.
template <typename Operators, uint32_t Seed>
class F0OperatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    getRandomGenerator().setSeed(Seed);
    NeuroClassLibrary::global().setGenActive(NeuroClassLibrary::defaultGenActive);
  }
  void TearDown() override { NeuroClassLibrary::global().resetActiveFlags(); }

  // Only that method is chosen from now on.
  void only(int method) {
    for (double& w : ops.probs) w = 0;
    ops.probs[method] = 1;
  }

  struct Result {
    int code;
    std::string text;
    float chg;
    int method;
  };
  Result mutate(const std::string& text) {
    char* g = GenoOperators::newText(text.c_str());
    float chg = -7;
    int method = -7;
    int code = ops.mutate(g, chg, method);
    Result r{code, g, chg, method};
    GenoOperators::freeText(g);
    return r;
  }

  Operators ops;
};
