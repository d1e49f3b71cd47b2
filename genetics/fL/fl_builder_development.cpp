// genetics/fL/fl_builder_development.cpp - fL_Builder: developing the sequence over time, with checkpoints.
#include "genetics/fL/fl_builder.h"

#include "foundation/log/log.h"
#include "model/model.h"
#include <cmath>

Model* fL_Builder::develop(double& reachedTime) {
  auto model = std::make_unique<Model>(Model::SHAPETYPE_UNKNOWN);
  model->open(useCheckpoints);
  // The table keeps numckp in 1..50; a builder filled by hand must not divide by 0.
  double step = 1.0 / (numckp > 0 ? numckp : 1);
  updateTimeVariables(0);
  double t = 0;
  int passes = 0;
  bool recording = useCheckpoints;
  long recorded = 0;  // sequence items in the checkpoints so far
  while (true) {
    if (recording && recorded + (long)sequence.size() > kMaxCheckpointItems) {
      logPrintf("fL_Builder", "develop", LOG_WARN, "Checkpoints stopped at time %g: they would hold over %d items",
                t, kMaxCheckpointItems);
      recording = false;
    }
    if (recording) {
      clearModel(*model);
      if (developModel(*model) != 0) return nullptr;
      model->checkpoint();
      recorded += (long)sequence.size();
    }
    if (maxwords != -1 && (int)sequence.size() > maxwords) {
      reachedTime = t;
      break;
    }
    // A running sum, as stored genotypes were developed: it may fall just short of a whole number.
    t += step;
    if (time < t) {
      reachedTime = time;
      updateTimeVariables(time);
      break;
    }
    updateTimeVariables(t);
    if (std::floor(t) > passes) {
      if (!iterate(t)) return nullptr;
      passes++;
    }
  }
  clearModel(*model);
  if (developModel(*model) != 0) return nullptr;
  if (useCheckpoints) model->checkpoint();
  model->close(false);
  return model.release();
}

void fL_Builder::updateTimeVariables(double t) {
  for (auto& word : sequence) {
    if (t - word->creationTime > 1) continue;
    double value = word->creationTime + 1 == t ? 1.0 : t - std::floor(t);
    for (auto& formula : word->formulas)
      if (formula) formula->setVariableValue(-1, value);
  }
}

bool fL_Builder::iterate(double t) {
  Sequence next;
  next.reserve(sequence.size());
  bool withinLimit = true;
  for (auto& item : sequence) {
    bool rewritten = false;
    if (withinLimit)
      for (auto& rule : rules)
        if (rule->applyRule(*this, *item, next, t) == 0) {
          rewritten = true;
          break;
        }
    if (!rewritten) next.push_back(std::move(item));
    if (withinLimit && (int)next.size() > kMaxSequenceItems) {
      logPrintf("fL_Builder", "iterate", LOG_ERROR, "Development stopped: the sequence exceeds %d items",
                kMaxSequenceItems);
      withinLimit = false;  // the rest is kept as it is
    }
  }
  sequence = std::move(next);
  return withinLimit;
}
