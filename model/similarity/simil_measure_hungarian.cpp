// model/similarity/simil_measure_hungarian.cpp - cost tables, their geometric term and the result formula.
#include "model/similarity/simil_measure_hungarian.h"

#include "model/neuro.h"
#include "model/similarity/graph_measure_table_internal.h"
#include "model/similarity/hungarian_algorithm.h"
#include <cstdlib>

namespace {

// Finds the cheapest pairing of all Parts at once by solving an assignment problem. PrepareData
// fills baseCosts with degree and neuron differences; without geometry distanceUnaligned solves
// that table directly, otherwise resetForAlignment copies it into workingCosts and distanceAligned
// adds the distances of the current orientation before solving. In both cases result adds the
// terms that do not depend on the pairing.
constexpr std::array<ParamEntry, 9> hungarianTable = graph_measure_table::make(
    {"SimilMeasureHungarian", "Creature: Similarity: Graph optimal",
     "Evaluates morphological dissimilarity using the measure. More information:" GRAPH_MEASURE_REFERENCES,
     "simil_parts", "simil_partdeg",
     "simil_neuro", "simil_partgeom", "simil_fixedZaxis", "simil_weightedMDS"});
static_assert(paramFieldCountMatches(hungarianTable.data(), hungarianTable.size(), 0));

}  // namespace

const ParamEntry* SimilMeasureHungarian::getParamTable() { return hungarianTable.data(); }

SimilMeasureHungarian::SimilMeasureHungarian() : param(hungarianTable.data(), &settings) { param.setDefaults(); }

int SimilMeasureHungarian::PrepareData() {
  // smallerIndex must be set before this runs; getDistance of the base class does so.
  const Model* small = models[smallerIndex].get();
  const Model* big = models[1 - smallerIndex].get();
  smallCount = small->getPartCount();
  bigCount = big->getPartCount();
  for (int k = 0; k < 2; k++) {
    const Model& model = *models[k];
    degrees[k] = partDegrees(model);
    neuronCounts[k].assign(model.getPartCount(), 0);
    for (int n = 0; n < model.getNeuroCount(); n++) {
      const Neuro* neuro = model.getNeuro(n);
      if (neuro->part)
        neuronCounts[k][model.findPart(neuro->part)]++;
      else if (neuro->joint)
        jointNeurons[k]++;
      else
        freeNeurons[k]++;
    }
  }
  const int s = smallerIndex, b = 1 - smallerIndex;
  baseCosts.assign((size_t)bigCount * bigCount, 0.0);
  for (int i = 0; i < bigCount; i++)
    for (int j = 0; j < bigCount; j++) {
      // With degrees 2,1,1 against 1,1, degree weight 1 and no Neuros, the first row is 1,1,2 and
      // the other two are 0,0,1, so any complete pairing costs 2.
      double cost = j < smallCount ? settings.degreeWeight * std::abs(degrees[b][i] - degrees[s][j]) +
                                         settings.neuronWeight * std::abs(neuronCounts[b][i] - neuronCounts[s][j])
                                   : settings.degreeWeight * degrees[b][i] + settings.neuronWeight * neuronCounts[b][i];
      baseCosts[(size_t)i * bigCount + j] = cost;
    }
  assignment.assign(bigCount, 0);
  if (keepsMatching) keptAssignment.insert(keptAssignment.end(), bigCount, 0);
  if (settings.geometryWeight == 0) useGeometry = false;
  return 1;
}

// Must precede each distanceAligned, which adds its distances to the table in place and then
// empties it.
void SimilMeasureHungarian::resetForAlignment() { workingCosts = baseCosts; }

double SimilMeasureHungarian::distanceAligned() {
  const std::vector<Pt3D>& smallPoints = coordinates[smallerIndex];
  const std::vector<Pt3D>& bigPoints = coordinates[1 - smallerIndex];
  for (int i = 0; i < bigCount; i++)
    for (int j = 0; j < bigCount; j++)
      workingCosts[(size_t)i * bigCount + j] +=
          settings.geometryWeight *
          (j < smallCount ? bigPoints[i].distanceTo(smallPoints[j]) : bigPoints[i].length());
  std::fill(assignment.begin(), assignment.end(), 0);
  // Stored row by row, read column by column: the solver's rows are the
  // columns j here, and each receives the Part of the bigger body paired with it.
  double cost = HungarianAlgorithm::solveAssignment(workingCosts.data(), assignment.data(), bigCount, bigCount);
  workingCosts.clear();
  return result(cost);
}

double SimilMeasureHungarian::distanceUnaligned() {
  double cost = HungarianAlgorithm::solveAssignment(baseCosts.data(), assignment.data(), bigCount, bigCount);
  // The base class keeps a matching only in its loop over orientations, so the single pairing is
  // kept here.
  if (keepsMatching) keepMatching();
  return result(cost);
}

// Each surplus Part of the bigger body adds partsWeight on top of its cost in the table: 5 Parts
// against 3 with a weight of 2 add 4.
double SimilMeasureHungarian::result(double totalCost) const {
  return settings.partsWeight * (bigCount - smallCount) +
         (totalCost + settings.neuronWeight *
                          (std::abs(jointNeurons[0] - jointNeurons[1]) + std::abs(freeNeurons[0] - freeNeurons[1])));
}

void SimilMeasureHungarian::keepMatching() { keptAssignment = assignment; }

void SimilMeasureHungarian::releaseData() {
  for (int k = 0; k < 2; k++) {
    degrees[k].clear();
    neuronCounts[k].clear();
    // PrepareData only increments these two, so they must be back at 0 before the next comparison.
    jointNeurons[k] = freeNeurons[k] = 0;
  }
  assignment.clear();
  baseCosts.clear();
  if (keepsMatching) keptAssignment.clear();
  // PrepareData can only turn this off, so it is turned on again here for a later comparison with
  // a different geometry weight.
  useGeometry = true;
}
