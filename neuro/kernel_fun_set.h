// neuro/kernel_fun_set.h - KernelFunSet, a sum of kernel functions whose parameters live in its own engine.
#pragma once

#include "neuro/grad_opt_engine.h"
#include "neuro/kernel_fun.h"
#include <memory>
#include <vector>

class KernelFunSet : public GradOptEngine {
 public:
  // module: the error to minimise (null for a set that only predicts).
  KernelFunSet(EvaluateModule* module, int inputsPerFunction);
  KernelFunSet(const KernelFunSet&) = delete;
  KernelFunSet& operator=(const KernelFunSet&) = delete;

  // A new function with the set's input count, its groups registered here.
  void addFunction();
  // Sum of the functions' values (0 without functions).
  double value(const std::vector<double>& inputs);
  // The other set's structure, parameters, map and restarts.
  void assignFrom(const KernelFunSet& other);

  int getFunctionCount() const { return (int)functions.size(); }
  int getInputsPerFunction() const { return inputsPerFunction; }

 private:
  std::vector<std::unique_ptr<KernelFun>> functions;
  int inputsPerFunction;
};
