// neuro/opt_engine.h - OptParam and OptEngine, bounded real parameters registered in groups and fitted by an optimiser.
//
// Parameters are registered in numbered groups (ids 0, 1, 2 ... in order) and
// found by (group id, index in group). The bounds only shape random starting
// points and trial steps: the optimiser does not keep values inside them.
#pragma once

#include <cstdint>

struct OptParam {
  double value = 0;
  double min = 0;
  double max = 0;
  double step = 0;      // the optimiser's current trial step
  bool frozen = false;  // never changed by the optimiser
};

class OptEngine {
 public:
  virtual ~OptEngine() = default;
  // Appends count parameters as a new group; returns its id.
  virtual int addParams(int count, const double* min, const double* max) = 0;
  virtual int addParamsRange(int count, double min, double max) = 0;
  virtual double getParam(int group, int index) = 0;
  // Minimises the error; randomize: every run starts from random values.
  virtual void optimize(bool randomize, double tolerance) = 0;
};
