// neuro/evaluate_module.h - EvaluateModule, the model whose error an optimisation engine minimises.
#pragma once

class EvaluateModule {
 public:
  virtual ~EvaluateModule() = default;
  // The error of the current parameters (smaller is better).
  virtual double evaluate() = 0;
  // Prints a per-example report of the errors to standard output.
  virtual void printDifferences() = 0;
  // Marks every parameter of the model frozen (never changed by the optimiser) or free.
  virtual void freezeAll() = 0;
  virtual void unfreezeAll() = 0;
};
