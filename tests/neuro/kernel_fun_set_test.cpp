// tests/neuro/kernel_fun_set_test.cpp - kernels, perceptron units and the parameter layout of kernel functions.
#include "neuro/kernel_fun_set.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(Kernel, AsymmetricWidths) {
  GradOptEngine engine;
  Kernel kernel(engine);
  const double values[Kernel::PARAM_COUNT] = {0, 1, 2, 1};
  for (int i = 0; i < Kernel::PARAM_COUNT; i++) engine.getParams()[(size_t)i].value = values[i];
  EXPECT_DOUBLE_EQ(kernel.value(engine, -1), std::exp(-0.5));
  EXPECT_DOUBLE_EQ(kernel.value(engine, 1), std::exp(-0.125));
  EXPECT_DOUBLE_EQ(kernel.value(engine, 0), 1);
  // a width of 0 (loaded values are not kept in bounds) is a spike
  engine.getParams()[Kernel::LEFT_WIDTH].value = 0;
  EXPECT_EQ(kernel.value(engine, -1), 0);
  EXPECT_EQ(kernel.value(engine, 0), 1);
}

TEST(PerceptronUnit, IsAScaledHyperbolicTangent) {
  GradOptEngine engine;
  PerceptronUnit unit(engine, 1);
  engine.getParams()[0].value = 1;                                    // weight
  engine.getParams()[1 + PerceptronUnit::STEEPNESS].value = 2;
  engine.getParams()[1 + PerceptronUnit::BIAS].value = 0;
  engine.getParams()[1 + PerceptronUnit::AMPLITUDE].value = 1;
  EXPECT_NEAR(unit.output(engine, {0}), 0, 1e-15);
  EXPECT_NEAR(unit.output(engine, {1}), std::tanh(1.0), 1e-12);
  EXPECT_NEAR(unit.output(engine, {-1}), -0.7616, 1e-4);
}

TEST(KernelFunSet, FunctionsRegisterTheirGroupsInOrder) {
  KernelFunSet set(nullptr, 4);
  EXPECT_EQ(set.restarts, 5);
  EXPECT_EQ(set.value({1, 2, 3, 4}), 0);
  set.addFunction();
  EXPECT_EQ(set.getParamCount(), 35);
  EXPECT_EQ(set.addParamsRange(0, 0, 0), 10);  // the next group id
  KernelFunSet two(nullptr, 1);
  two.addFunction();
  two.addFunction();
  EXPECT_EQ(two.getParamCount(), 34);
  // group 7 is the second function's first kernel; its height bound is -1..1
  EXPECT_EQ(two.getParams()[(size_t)two.getIndexMap().at({7, Kernel::HEIGHT})].min, -1);
  EXPECT_EQ(two.getIndexMap().at({7, 0}), 17);
}

TEST(KernelFunSet, ValueIsTheSumOfItsFunctions) {
  KernelFunSet set(nullptr, 1);
  set.addFunction();
  // kernel at 0 of height 1; both layer-0 units pass the kernel value with
  // weight 1; the output unit sums them; steepness 2, amplitude 1: tanh
  for (OptParam& p : set.getParams()) p.value = 1;
  set.getParams()[Kernel::CENTRE].value = 0;
  auto shape = [&](int group, int i) -> double& {
    return set.getParams()[(size_t)set.getIndexMap().at({group, i})].value;
  };
  for (int group : {2, 4, 6}) {
    shape(group, PerceptronUnit::STEEPNESS) = 2;
    shape(group, PerceptronUnit::BIAS) = 0;
  }
  double hidden = std::tanh(1.0);
  double one = std::tanh(2 * hidden);
  EXPECT_NEAR(set.value({0}), one, 1e-12);
  KernelFunSet copy(nullptr, 3);
  copy.assignFrom(set);
  EXPECT_EQ(copy.getInputsPerFunction(), 1);
  EXPECT_NEAR(copy.value({0}), one, 1e-12);
  set.addFunction();
  for (size_t i = 17; i < set.getParams().size(); i++) set.getParams()[i].value = set.getParams()[i - 17].value;
  EXPECT_NEAR(set.value({0}), 2 * one, 1e-12);
}

}  // namespace
