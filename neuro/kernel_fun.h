// neuro/kernel_fun.h - KernelFun, kernels on each input feeding a two-layer perceptron.
//
// Registers, in this order: one Kernel group per input, then for layer 0 units
// 0 and 1 and layer 1 unit 0 a weights group and a shape group each: N + 6
// groups and 6N + 11 parameters for N inputs.
#pragma once

#include "neuro/kernel.h"
#include "neuro/perceptron.h"
#include <vector>

class GradOptEngine;

class KernelFun {
 public:
  KernelFun(GradOptEngine& engine, int inputs);
  int getInputCount() const { return (int)kernels.size(); }
  // The perceptron's output for the kernel values of x (missing inputs read 0).
  double value(const std::vector<double>& x);

 private:
  GradOptEngine& engine;
  std::vector<Kernel> kernels;  // one per input
  Perceptron perceptron;
  std::vector<double> kernelValues;
};
