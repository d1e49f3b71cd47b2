// tests/genetics/fn/fn_without_vm_test.cpp - fn in a process where no VMachine was built and no value hook installed.
//
// A binary of its own: every other genetics test may install the value hooks,
// so only here is it certain that the process never did.
#include "foundation/math/random_generator.h"
#include "foundation/value/ext_value.h"
#include "genetics/fn/geno_conv_fn0.h"
#include "genetics/fn/geno_fn.h"
#include "tests/genetics/operator_texts.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// True while foundation's value reader has no deserializer installed.
bool noValueHooks() {
  ExtValue probe;
  return probe.deserialize("[1]") == nullptr;
}

TEST(FnWithoutVM, ConvertsChecksAndMutates) {
  ASSERT_TRUE(noValueHooks());
  GenoConv_fn0 converter;
  EXPECT_EQ(converter.convert("[0.5, -2]", nullptr, false), "p:\n");
  EXPECT_EQ(GenoConv_fn0::stringToVector("[0.5, -2]"), (std::vector<double>{0.5, -2}));

  Geno_fn op;
  EXPECT_EQ(op.checkValidity("[0.5, -2]", nullptr), GENOPER_OK);
  EXPECT_EQ(validatedBy(op, "[3, x"), "[0]");
  getRandomGenerator().setSeed(7);
  MutationResult mutated = mutatedBy(op, "[0.5, -2]");
  EXPECT_EQ(mutated.code, GENOPER_OK);
  EXPECT_EQ(GenoConv_fn0::stringToVector(mutated.text.c_str()).size(), 2u) << mutated.text;
  EXPECT_NE(mutated.text, "[0.5, -2]");
  CrossoverResult crossed = crossedBy(op, "[0, 0]", "[1, 1]");
  EXPECT_EQ(crossed.code, GENOPER_OK);
  EXPECT_EQ(GenoConv_fn0::stringToVector(crossed.child.c_str()).size(), 2u) << crossed.child;
  EXPECT_TRUE(noValueHooks());  // fn read every text without installing them
}

}  // namespace
