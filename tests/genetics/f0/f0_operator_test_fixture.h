// tests/genetics/f0/f0_operator_test_fixture.h - F0OperatorTest, one mutation method at a time on an f0-family operator set.
#pragma once

#include "foundation/math/random_generator.h"
#include "genetics/f0/f0_mutation_kinds.h"
#include "genetics/geno_operators.h"
#include "model/neuro_class_library.h"
#include "tests/genetics/operator_texts.h"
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
    NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive);
  }
  void TearDown() override { NeuroClassLibrary::current().resetActiveFlags(); }

  // The operator set's method number of the kind.
  int methodOf(f0_MutationKind kind) const { return ops.methodOf(kind); }
  // Only the method of that kind is chosen from now on.
  void only(f0_MutationKind kind) {
    for (double& w : ops.probs) w = 0;
    ops.probs[methodOf(kind)] = 1;
  }

  using Result = MutationResult;
  Result mutate(const std::string& text) { return mutatedBy(ops, text); }

  std::string validated(const std::string& text) { return validatedBy(ops, text); }

  Operators ops;
};
