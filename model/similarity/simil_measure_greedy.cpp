// model/similarity/simil_measure_greedy.cpp - part tables, the group-by-group pairing and the sum of differences.
#include "model/similarity/simil_measure_greedy.h"

#include "model/neuro.h"
#include "model/similarity/graph_measure_table_internal.h"
#include <algorithm>
#include <cfloat>
#include <cstdlib>

namespace {

// Pairs the Parts of two bodies greedily and adds up what the pairs and the leftover Parts differ
// by. PrepareData builds one record per Part and sorts the records; from then on a Part is
// addressed by its position in the sorted table, and the INDEX field leads back to its number in
// the Model. buildMatching fills matching with pairs of positions and sumDifferences reads them.
// With geometry in use the two run once per trial orientation, each time from an emptied matching.
constexpr std::array<ParamEntry, 9> greedyTable = graph_measure_table::make(
    {"SimilMeasureGreedy", "Creature: Similarity: Graph greedy",
     "Evaluates morphological dissimilarity using the greedy measure. More information:" GRAPH_MEASURE_REFERENCES,
     "simil_greedy_parts", "simil_greedy_partdeg", "simil_greedy_neuro", "simil_greedy_partgeom",
     "simil_greedy_fixedZaxis", "simil_greedy_weightedMDS"});
static_assert(paramFieldCountMatches(greedyTable.data(), greedyTable.size(), 0));

}  // namespace

const ParamEntry* SimilMeasureGreedy::getParamTable() { return greedyTable.data(); }

SimilMeasureGreedy::SimilMeasureGreedy() : param(greedyTable.data(), &settings) { param.setDefaults(); }

int SimilMeasureGreedy::PrepareData() {
  for (int k = 0; k < 2; k++) partCounts[k] = models[k]->getPartCount();
  partsDifference = std::abs(partCounts[0] - partCounts[1]);
  matching = std::make_unique<PartMatching>(partCounts[0], partCounts[1]);
  CreatePartInfoTables();
  CountPartDegrees();
  CountPartNeurons();
  // Sorting comes last: the counting steps above use the Part number as the table position, which
  // holds only before the sort.
  SortPartInfoTables();
  if (settings.geometryWeight == 0) useGeometry = false;
  return 1;
}

void SimilMeasureGreedy::CreatePartInfoTables() {
  for (int k = 0; k < 2; k++) {
    tables[k].assign(partCounts[k], PartRecord{});
    for (int i = 0; i < partCounts[k]; i++) tables[k][i][INDEX] = i;
    jointNeurons[k] = freeNeurons[k] = PartRecord{};
  }
}

void SimilMeasureGreedy::CountPartDegrees() {
  for (int k = 0; k < 2; k++) {
    std::vector<int> degrees = partDegrees(*models[k]);
    for (int p = 0; p < partCounts[k]; p++) tables[k][p][DEGREE] = tables[k][p][DEGREE_COPY] = degrees[p];
  }
}

void SimilMeasureGreedy::CountPartNeurons() {
  for (int k = 0; k < 2; k++) {
    const Model& model = *models[k];
    for (int n = 0; n < model.getNeuroCount(); n++) {
      const Neuro* neuro = model.getNeuro(n);
      int p = neuro->part ? model.findPart(neuro->part) : -1;
      // A Neuro on a Part counts for that Part; the others are only totalled per body, split into
      // those on a Joint and the rest.
      PartRecord& record = p >= 0 ? tables[k][p] : neuro->joint ? jointNeurons[k] : freeNeurons[k];
      record[NEURON_INPUTS] += neuro->getInputCount() + 1;
      record[NEURON_COUNT]++;
    }
  }
}

void SimilMeasureGreedy::SortPartInfoTables() {
  auto before = [](const PartRecord& a, const PartRecord& b) {
    // INDEX differs between any two records of a table, so the order is total and std::sort gives
    // one definite result, however many Parts share degree and neuron values.
    for (int field : {DEGREE, NEURON_INPUTS, NEURON_COUNT, INDEX})
      if (a[field] != b[field]) return a[field] > b[field];
    return false;
  };
  for (std::vector<PartRecord>& table : tables) std::sort(table.begin(), table.end(), before);
}

void SimilMeasureGreedy::resetForAlignment() {
  if (matching && !matching->isEmpty()) matching->clear();
}

// Relies on the sort, which puts equal degrees side by side; start must be a valid position.
int SimilMeasureGreedy::groupSize(int k, int start) const {
  int end = start + 1;
  while (end < partCounts[k] && tables[k][end][DEGREE] == tables[k][start][DEGREE]) end++;
  return end - start;
}

double SimilMeasureGreedy::cost(int position0, int position1) const {
  const PartRecord& a = tables[0][position0];
  const PartRecord& b = tables[1][position1];
  double c = settings.neuronWeight * std::abs(a[NEURON_COUNT] - b[NEURON_COUNT]) +
             settings.degreeWeight * std::abs(a[DEGREE] - b[DEGREE]);
  // coordinates is not filled when the weight is 0, so the term must be skipped then, not just
  // multiplied by 0.
  if (settings.geometryWeight > 0)
    c += settings.geometryWeight * aligned(0, position0).distanceTo(aligned(1, position1));
  return c;
}

void SimilMeasureGreedy::buildMatching() {
  int start[2] = {0, 0};
  // Each inner loop runs until one of the two groups is used up, so at least one start moves on
  // each time. With degrees 2,1,1 against 1,1 and no Neuros, position 0 pairs with 0 across
  // unequal degrees; the first body's group 1,1 then meets the remaining position 1, and position
  // 2 of the first body stays unpaired.
  while (start[0] < partCounts[0] && start[1] < partCounts[1]) {
    const int size[2] = {groupSize(0, start[0]), groupSize(1, start[1])};
    // The unpaired positions of group k, lowest first.
    auto unpaired = [&](int k) {
      std::vector<int> free;
      for (int i = start[k]; i < start[k] + size[k]; i++)
        if (!matching->isMatched(k, i)) free.push_back(i);
      return free;
    };
    auto pair = [&](int row, int column) { matching->match(0, row, 1, column); };
    // The positions among candidates reaching the least cost against fixed
    // (a row when k is 1, a column when k is 0).
    auto minimal = [&](int k, int fixed, const std::vector<int>& candidates) {
      double least = DBL_MAX;
      std::vector<double> costs;
      for (int c : candidates) {
        costs.push_back(k == 1 ? cost(fixed, c) : cost(c, fixed));
        least = std::min(least, costs.back());
      }
      std::vector<int> reaching;
      // Exact comparison works because least is a copy of one of the costs; ties come out lowest
      // position first.
      for (size_t i = 0; i < candidates.size(); i++)
        if (costs[i] == least) reaching.push_back(candidates[i]);
      return reaching;
    };
    auto contains = [](const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); };
    for (;;) {
      std::vector<int> rows = unpaired(0), columns = unpaired(1);
      if (rows.empty() || columns.empty()) break;
      int row = rows[0], column = columns[0];
      std::vector<int> R = minimal(1, row, columns), C = minimal(0, column, rows);
      bool columnInR = contains(R, column), rowInC = contains(C, row);
      if (columnInR && rowInC) {
        pair(row, column);
      } else if (columnInR) {
        // row is not in C, so it is still free after this pair and takes the cheapest column left,
        // if there is one.
        pair(C[0], column);
        std::vector<int> rest = unpaired(1);
        if (!unpaired(0).empty() && !rest.empty()) pair(row, minimal(1, row, rest)[0]);
      } else if (rowInC) {
        pair(row, R[0]);
        std::vector<int> rest = unpaired(0);
        if (!rest.empty() && !unpaired(1).empty()) pair(minimal(0, column, rest)[0], column);
      } else {
        // R[0] is not column and C[0] is not row, so the two pairs share no position.
        pair(row, R[0]);
        pair(C[0], column);
      }
    }
    for (int k = 0; k < 2; k++)
      if (unpaired(k).empty()) start[k] += size[k];
  }
}

double SimilMeasureGreedy::sumDifferences() {
  int degreeSum = 0, neuronSum = 0;
  double geometrySum = 0;
  // Walking the bigger body covers every pair: pairing stops only when one body is used up, so
  // each Part of the smaller one has a partner. For degrees 2,1,1 against 1,1 the degree sum is 1
  // + 0 + 1 = 2.
  const int big = partCounts[0] > partCounts[1] ? 0 : 1, other = 1 - big;
  for (int i = 0; i < partCounts[big]; i++) {
    const PartRecord& record = tables[big][i];
    if (matching->isMatched(big, i)) {
      int j = matching->getMatch(big, i);
      const PartRecord& partner = tables[other][j];
      degreeSum += std::abs(record[DEGREE] - partner[DEGREE]);
      neuronSum += std::abs(record[NEURON_COUNT] - partner[NEURON_COUNT]);
      if (settings.geometryWeight > 0) geometrySum += aligned(big, i).distanceTo(aligned(other, j));
    } else {
      degreeSum += record[DEGREE];
      neuronSum += record[NEURON_COUNT];
      // A Part without a partner counts as far as it lies from the origin of the aligned
      // coordinates.
      if (settings.geometryWeight != 0) geometrySum += aligned(big, i).length();
    }
  }
  neuronSum += std::abs(jointNeurons[0][NEURON_COUNT] - jointNeurons[1][NEURON_COUNT]) +
               std::abs(freeNeurons[0][NEURON_COUNT] - freeNeurons[1][NEURON_COUNT]);
  return ((settings.partsWeight * partsDifference + settings.degreeWeight * degreeSum) +
          settings.neuronWeight * neuronSum) +
         settings.geometryWeight * geometrySum;
}

double SimilMeasureGreedy::distanceAligned() {
  buildMatching();
  return sumDifferences();
}

// A copy is needed, since matching is emptied before the next orientation.
void SimilMeasureGreedy::keepMatching() { keptMatching = std::make_unique<PartMatching>(*matching); }

void SimilMeasureGreedy::releaseData() {
  tables[0].clear();
  tables[1].clear();
  matching.reset();
  useGeometry = true;
}
