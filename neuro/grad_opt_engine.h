// neuro/grad_opt_engine.h - GradOptEngine, a parameter store with a derivative-free coordinate optimiser.
//
// optimize runs `restarts` times: from the current (or a random) point it
// sweeps over the free parameters, trying one step on each; a step that
// lowers the error is kept and grows by 1.2, one that does not is undone and
// reversed at half size. Sweeps repeat while one improves by at least the
// tolerance (at most kMaxSweeps per run). The best run's parameters stay.
// An error that is not a number counts as +infinity, so it never looks better.
//
// Engine text: "n[<count>] m" then "[group index]" per map entry, " p", then
// "[value min max]" per parameter; doubles with six significant digits.
#pragma once

#include "foundation/text/sstring.h"
#include "neuro/evaluate_module.h"
#include "neuro/opt_engine.h"
#include <map>
#include <utility>
#include <vector>

class GradOptEngine : public OptEngine {
 public:
  static constexpr int kMaxSweeps = 1000;

  // module: whose evaluate is minimised (not owned; null: nothing to optimise).
  explicit GradOptEngine(EvaluateModule* module = nullptr) : module(module) {}

  int addParams(int count, const double* min, const double* max) override;
  int addParamsRange(int count, double min, double max) override;
  // An unregistered pair is mapped to position 0 and reads parameter 0 (0 when there is none).
  double getParam(int group, int index) override;
  void optimize(bool randomize, double tolerance) override;
  // Restarts, parameters (with steps and frozen marks) and map; counters, module and best value stay.
  virtual void copyFrom(const GradOptEngine& other);

  // Free parameters get values uniform in their bounds and steps of a hundredth of the range, either sign.
  void randomize();
  void freezeAll();
  void unfreezeAll();
  // Appends the engine text to out.
  void writeText(SString& out) const;
  // Reads an engine text at text, replacing map and parameters; the position
  // after the consumed text, or null (engine unchanged) when the text is malformed.
  const char* readText(const char* text);

  const std::vector<OptParam>& getParams() const { return params; }
  std::vector<OptParam>& getParams() { return params; }
  const std::map<std::pair<int, int>, int>& getIndexMap() const { return indexMap; }
  int getParamCount() const { return paramCounter; }
  int getLoadedCount() const { return loadedCounter; }
  double getBestValue() const { return bestValue; }
  int restarts = 1;

 protected:
  EvaluateModule* module;

 private:
  // The module's error, +infinity for one that is not a number.
  double error();
  int countFrozen() const;

  std::vector<OptParam> params;
  std::vector<OptParam> backup;
  std::map<std::pair<int, int>, int> indexMap;  // (group, index) -> position
  int groupCounter = 0;
  int paramCounter = 0;
  int loadedCounter = 0;
  double bestValue = 0;
};
