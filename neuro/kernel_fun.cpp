// neuro/kernel_fun.cpp - KernelFun, kernels on each input feeding a two-layer perceptron.
#include "neuro/kernel_fun.h"

#include <cstddef>

namespace {
// Kernels are registered first: their groups come before the perceptron's.
std::vector<Kernel> makeKernels(GradOptEngine& engine, int inputs) {
  std::vector<Kernel> kernels;
  for (int i = 0; i < inputs; i++) kernels.emplace_back(engine);
  return kernels;
}
}  // namespace

KernelFun::KernelFun(GradOptEngine& engine, int inputs)
    : engine(engine), kernels(makeKernels(engine, inputs)), perceptron(engine, inputs, {2, 1}) {}

double KernelFun::value(const std::vector<double>& x) {
  kernelValues.assign(kernels.size(), 0.0);
  for (size_t i = 0; i < kernels.size(); i++) kernelValues[i] = kernels[i].value(engine, i < x.size() ? x[i] : 0.0);
  return perceptron.compute(engine, kernelValues);
}
