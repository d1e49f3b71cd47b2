// model/similarity/simil_measure_greedy.h - SimilMeasureGreedy ("Graph greedy"): Parts paired greedily by degree.
//
// Each body's Parts are sorted by degree (then neuron inputs, neuron count,
// index, all highest first). Groups of equal degree are paired against each
// other by a mutual-minimum rule; a group that is not used up meets the other
// body's next group.
#pragma once

#include "foundation/param/param.h"
#include "model/similarity/part_matching.h"
#include "model/similarity/simil_measure_mds_based.h"
#include <array>
#include <memory>
#include <vector>

class SimilMeasureGreedy : public SimilMeasureMDSBased {
 public:
  SimilMeasureGreedy();

  static const ParamEntry* getParamTable();
  Param param;

  // What one Part (or a whole body's Joint or free Neuros) contributes.
  enum PartInfo { INDEX, DEGREE, NEURON_INPUTS, NEURON_COUNT, DEGREE_COPY, PART_INFO_SIZE };
  using PartRecord = std::array<int, PART_INFO_SIZE>;

 protected:
  int PrepareData() override;
  void resetForAlignment() override;
  double distanceAligned() override;
  double distanceUnaligned() override { return distanceAligned(); }
  void keepMatching() override;
  void releaseData() override;

 private:
  // The preparation steps cannot fail here (allocation failure throws), so
  // they report nothing.
  void CreatePartInfoTables();
  void CountPartDegrees();
  void CountPartNeurons();
  void SortPartInfoTables();
  void buildMatching();
  double sumDifferences();
  // Positions from start with the same degree.
  int groupSize(int k, int start) const;
  double cost(int position0, int position1) const;
  const Pt3D& aligned(int k, int position) const { return coordinates[k][tables[k][position][INDEX]]; }

  int partCounts[2] = {0, 0};
  int partsDifference = 0;
  std::unique_ptr<PartMatching> matching, keptMatching;
  std::vector<PartRecord> tables[2];
  PartRecord jointNeurons[2], freeNeurons[2];
};
