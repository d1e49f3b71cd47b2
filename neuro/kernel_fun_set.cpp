// neuro/kernel_fun_set.cpp - KernelFunSet, a sum of kernel functions.
#include "neuro/kernel_fun_set.h"

// Predicts by summing kernel functions whose parameters all live in this object's engine part, so
// one optimize call tunes them together, with five runs by default.
KernelFunSet::KernelFunSet(EvaluateModule* module, int inputsPerFunction)
    : GradOptEngine(module), inputsPerFunction(inputsPerFunction) {
  restarts = 5;
}

// The function keeps a reference to this set and must not outlive it.
void KernelFunSet::addFunction() { functions.push_back(std::make_unique<KernelFun>(*this, inputsPerFunction)); }

double KernelFunSet::value(const std::vector<double>& inputs) {
  double sum = 0;
  for (auto& f : functions) sum += f->value(inputs);
  return sum;
}

void KernelFunSet::assignFrom(const KernelFunSet& other) {
  inputsPerFunction = other.inputsPerFunction;
  functions.clear();
  for (const auto& f : other.functions) functions.push_back(std::make_unique<KernelFun>(*this, f->getInputCount()));
  copyFrom(other);
}
