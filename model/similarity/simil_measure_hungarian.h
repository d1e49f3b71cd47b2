// model/similarity/simil_measure_hungarian.h - SimilMeasureHungarian ("Graph optimal"): Parts paired by optimal assignment.
//
// The cost matrix is square in the bigger Part count: its rows are the Parts
// of the bigger body, its first columns the Parts of the smaller one and the
// rest "no partner", so an unpaired Part costs its whole degree and neurons.
#pragma once

#include "foundation/param/param.h"
#include "model/similarity/simil_measure_mds_based.h"
#include <vector>

class SimilMeasureHungarian : public SimilMeasureMDSBased {
 public:
  SimilMeasureHungarian();

  static const ParamEntry* getParamTable();
  Param param;

 protected:
  int PrepareData() override;
  void resetForAlignment() override;
  double distanceAligned() override;
  double distanceUnaligned() override;
  void keepMatching() override;
  void releaseData() override;

 private:
  double result(double totalCost) const;

  int smallCount = 0, bigCount = 0;
  std::vector<int> degrees[2], neuronCounts[2];
  int jointNeurons[2] = {0, 0}, freeNeurons[2] = {0, 0};
  std::vector<int> assignment, keptAssignment;
  std::vector<double> baseCosts, workingCosts;  // bigCount x bigCount
};
