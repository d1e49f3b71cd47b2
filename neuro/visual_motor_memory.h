// neuro/visual_motor_memory.h - VisualMotorMemory, a kernel-function model of one motor value from image features.
//
// Its prediction for a snapshot is the sum of its KernelFunSet over the
// snapshot's features. As the set's EvaluateModule it scores the current
// parameters on its own examples: 100 times the sample standard deviation of
// the errors plus the sum of their absolute values.
#pragma once

#include "neuro/evaluate_module.h"
#include "neuro/kernel_fun_set.h"
#include "neuro/visual_snapshot.h"
#include <vector>

class VisualMotorMemory : public EvaluateModule {
 public:
  // dimension: the motor value it predicts; inputs: feature components each function reads.
  VisualMotorMemory(int dimension, int inputCount);
  VisualMotorMemory(const VisualMotorMemory&) = delete;
  VisualMotorMemory& operator=(const VisualMotorMemory&) = delete;

  double predict(const VisualSnapshot& snapshot);
  // +infinity with fewer than two examples (the deviation needs two).
  double evaluate() override;
  void printDifferences() override;
  void freezeAll() override { functions.freezeAll(); }
  void unfreezeAll() override { functions.unfreezeAll(); }

  KernelFunSet& getFunctions() { return functions; }
  std::vector<VisualSnapshot> examples;
  int dimension;

 private:
  double error(size_t k);

  KernelFunSet functions;
  std::vector<double> inputs;  // scratch: one feature's components
};
