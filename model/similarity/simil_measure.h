// model/similarity/simil_measure.h - SimilMeasure, the one entry point for the dissimilarity of two genotypes.
//
// Owns one measure of each kind and forwards every request to the one chosen
// by simil_type; each measure keeps its own settings. One request at a time.
#pragma once

#include "foundation/param/param.h"
#include "model/similarity/simil_measure_distribution.h"
#include "model/similarity/simil_measure_greedy.h"
#include "model/similarity/simil_measure_hungarian.h"
#include <cstdint>

class SimilMeasure {
 public:
  enum Type { GREEDY = 0, OPTIMAL = 1, DISTRIBUTION = 2 };

  SimilMeasure();
  virtual ~SimilMeasure() = default;
  SimilMeasure(const SimilMeasure&) = delete;
  SimilMeasure& operator=(const SimilMeasure&) = delete;

  static const ParamEntry* getParamTable();

  // The measure simil_type selects, or null (logged) for an unknown type.
  SimilMeasureBase* currentMeasure();
  // The selected measure's dissimilarity; -1 when there is none or it fails.
  double evaluateDistance(const Geno* first, const Geno* second);

  int32_t simil_type = OPTIMAL;
  SimilMeasureGreedy greedy;
  SimilMeasureHungarian optimal;
  SimilMeasureDistribution distribution;
  Param param;
};
