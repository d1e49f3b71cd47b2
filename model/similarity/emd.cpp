// model/similarity/emd.cpp - the transportation simplex behind emd.
#include "model/similarity/emd.h"

#include "foundation/log/log.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

namespace {

constexpr double kEpsilon = 1e-6;
// Improvement steps are counted from 1 and stop before this number.
constexpr int kMaxIterations = 500;

// A basic variable: a cell of the cost matrix with its flow, linked into the
// list of its row and the list of its column (newest first).
struct Basic {
  int i = 0, j = 0;
  double flow = 0;
  int nextInRow = -1, nextInCol = -1;
};

// The limit warning shows on the 1st, 10th, 100th, ... occurrence in the process.
void warnIterationLimit() {
  static std::atomic<int64_t> occurrences{0};
  static std::atomic<int64_t> nextWarning{1};
  int64_t n = ++occurrences;
  int64_t threshold = nextWarning.load();
  if (n < threshold || !nextWarning.compare_exchange_strong(threshold, threshold * 10)) return;
  logPrintf("EMD", "emd", LOG_WARN,
            "[repeated %lldx in total, next warning at %lldx] emd: Maximum number of iterations (%d) has been reached",
            (long long)n, (long long)n * 10, kMaxIterations);
}

float fail(const char* where) {
  logPrintf("EMD", "emd", LOG_ERROR, "Unexpected error in %s", where);
  return -1;
}

class TransportProblem {
 public:
  // False (logged) when the signatures give no problem to solve.
  bool setUp(const EmdSignature& first, const EmdSignature& second, EmdGroundDistance distance);
  void initialSolution();
  // Improves the solution up to the iteration limit; false on an internal inconsistency (named in failure).
  bool improve(const char*& failure);
  double totalCost() const;
  double minimumWeight() const { return (double)(float)std::min(supplySum, demandSum); }
  int writeFlows(EmdFlow* flows) const;

 private:
  float cost(int i, int j) const { return costs[(size_t)i * cols + j]; }
  bool findBasicVariables();
  // The non-basic cell of least reduced cost; false when every cell is basic.
  bool findEntering(int& i, int& j, double& reduced) const;
  bool findLoop(int enter, std::vector<int>& loop) const;
  bool pivot(int i, int j);
  void unlink(int record);

  int realRows = 0, realCols = 0, rows = 0, cols = 0;
  std::vector<float> costs;
  std::vector<double> supply, demand;
  double supplySum = 0, demandSum = 0, maxCost = 0, maxWeight = 0;
  std::vector<Basic> pool;
  std::vector<int> rowHead, colHead;
  std::vector<char> basic;
  int spare = 0;
  std::vector<double> u, v;
};

bool TransportProblem::setUp(const EmdSignature& first, const EmdSignature& second, EmdGroundDistance distance) {
  realRows = first.n;
  realCols = second.n;
  if (realRows <= 0 || realCols <= 0) {
    logPrintf("EMD", "emd", LOG_ERROR, "Empty signature (%d and %d features)", realRows, realCols);
    return false;
  }
  for (int k = 0; k < 2; k++) {
    const EmdSignature& s = k == 0 ? first : second;
    double& sum = k == 0 ? supplySum : demandSum;
    for (int i = 0; i < s.n; i++) {
      if (!(s.weights[i] >= 0) || !std::isfinite(s.weights[i])) {
        logPrintf("EMD", "emd", LOG_ERROR, "Weight %d of signature %d is not a non-negative number", i, k + 1);
        return false;
      }
      sum += s.weights[i];
    }
  }
  if (!((float)std::min(supplySum, demandSum) > 0)) {
    logPrintf("EMD", "emd", LOG_ERROR, "A signature without weight has no distance");
    return false;
  }
  double diff = supplySum - demandSum;
  bool dummy = std::fabs(diff) >= kEpsilon * supplySum;
  rows = realRows + (dummy && diff < 0);
  cols = realCols + (dummy && diff >= 0);
  costs.assign((size_t)rows * cols, 0.0f);
  supply.assign(rows, 0);
  demand.assign(cols, 0);
  for (int i = 0; i < realRows; i++) supply[i] = first.weights[i];
  for (int j = 0; j < realCols; j++) demand[j] = second.weights[j];
  if (rows > realRows) supply[realRows] = -diff;
  if (cols > realCols) demand[realCols] = diff;
  for (int i = 0; i < realRows; i++)
    for (int j = 0; j < realCols; j++) {
      float c = distance(first.features[i], second.features[j]);
      if (!std::isfinite(c)) {
        logPrintf("EMD", "emd", LOG_ERROR, "The ground distance of features %d and %d is not finite", i, j);
        return false;
      }
      costs[(size_t)i * cols + j] = c;
      maxCost = std::max(maxCost, (double)c);
    }
  maxWeight = std::max(supplySum, demandSum);
  pool.assign((size_t)rows + cols, Basic());
  rowHead.assign(rows, -1);
  colHead.assign(cols, -1);
  basic.assign((size_t)rows * cols, 0);
  u.assign(rows, 0);
  v.assign(cols, 0);
  return true;
}

// Row-and-column maximum approximation: repeatedly the cell of least
// C - u - v (u, v the largest costs of its remaining row and column) takes
// as much flow as it can, and its exhausted row (or else column) leaves.
void TransportProblem::initialSolution() {
  std::vector<int> rowList(rows), colList(cols);
  for (int i = 0; i < rows; i++) rowList[i] = i;
  for (int j = 0; j < cols; j++) colList[j] = j;
  std::vector<double> rowMax(rows, -std::numeric_limits<double>::infinity());
  std::vector<double> colMax(cols, -std::numeric_limits<double>::infinity());
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < cols; j++) {
      rowMax[i] = std::max(rowMax[i], (double)cost(i, j));
      colMax[j] = std::max(colMax[j], (double)cost(i, j));
    }
  std::vector<double> delta((size_t)rows * cols);
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < cols; j++) delta[(size_t)i * cols + j] = cost(i, j) - rowMax[i] - colMax[j];

  int taken = 0;
  while (!rowList.empty() && !colList.empty()) {
    int bi = -1, bj = -1;
    double least = std::numeric_limits<double>::infinity();
    for (int i : rowList)
      for (int j : colList)
        if (bi < 0 || delta[(size_t)i * cols + j] < least) {
          least = delta[(size_t)i * cols + j];
          bi = i;
          bj = j;
        }
    double flow;
    if (std::fabs(supply[bi] - demand[bj]) <= kEpsilon * maxWeight || supply[bi] < demand[bj]) {
      flow = supply[bi];
      demand[bj] -= supply[bi];
      supply[bi] = 0;
    } else {
      flow = demand[bj];
      supply[bi] -= demand[bj];
      demand[bj] = 0;
    }
    Basic& b = pool[(size_t)taken];
    b = {bi, bj, flow, rowHead[bi], colHead[bj]};
    rowHead[bi] = colHead[bj] = taken++;
    basic[(size_t)bi * cols + bj] = 1;

    if (supply[bi] == 0 && rowList.size() > 1) {
      rowList.erase(std::find(rowList.begin(), rowList.end(), bi));
      for (int j : colList) {
        if (colMax[j] != cost(bi, j)) continue;
        double old = colMax[j];
        colMax[j] = -std::numeric_limits<double>::infinity();
        for (int i : rowList) colMax[j] = std::max(colMax[j], (double)cost(i, j));
        double drop = old - colMax[j];
        if (std::fabs(drop) < kEpsilon * maxCost)
          for (int i : rowList) delta[(size_t)i * cols + j] += drop;
      }
    } else {
      colList.erase(std::find(colList.begin(), colList.end(), bj));
      if (colList.empty()) break;
      for (int i : rowList) {
        if (rowMax[i] != cost(i, bj)) continue;
        double old = rowMax[i];
        rowMax[i] = -std::numeric_limits<double>::infinity();
        for (int j : colList) rowMax[i] = std::max(rowMax[i], (double)cost(i, j));
        double drop = old - rowMax[i];
        if (std::fabs(drop) < kEpsilon * maxCost)
          for (int j : colList) delta[(size_t)i * cols + j] += drop;
      }
    }
  }
  spare = taken;
}

bool TransportProblem::improve(const char*& failure) {
  if (rows < 2 || cols < 2) return true;  // a single row or column has one solution
  int iteration;
  for (iteration = 1; iteration < kMaxIterations; iteration++) {
    if (!findBasicVariables()) {
      failure = "findBasicVariables";
      return false;
    }
    int i, j;
    double reduced;
    if (!findEntering(i, j, reduced)) {
      failure = "isOptimal";
      return false;
    }
    if (reduced >= -kEpsilon * maxCost) break;
    if (!pivot(i, j)) {
      failure = "findLoop";
      return false;
    }
  }
  if (iteration == kMaxIterations) warnIterationLimit();
  return true;
}

// Dual values with v of column 0 at 0 and u[i] + v[j] = C[i][j] on every
// basic cell, spread along the basic cells (a spanning tree of the rows and columns).
bool TransportProblem::findBasicVariables() {
  std::vector<char> rowKnown(rows, 0), colKnown(cols, 0);
  std::deque<int> pending;  // columns as j, rows as -1 - i
  v[0] = 0;
  colKnown[0] = 1;
  pending.push_back(0);
  int known = 1;
  while (!pending.empty()) {
    int item = pending.front();
    pending.pop_front();
    if (item >= 0) {
      for (int r = colHead[item]; r >= 0; r = pool[r].nextInCol) {
        int i = pool[r].i;
        if (rowKnown[i]) continue;
        u[i] = cost(i, item) - v[item];
        rowKnown[i] = 1;
        known++;
        pending.push_back(-1 - i);
      }
    } else {
      int i = -1 - item;
      for (int r = rowHead[i]; r >= 0; r = pool[r].nextInRow) {
        int j = pool[r].j;
        if (colKnown[j]) continue;
        v[j] = cost(i, j) - u[i];
        colKnown[j] = 1;
        known++;
        pending.push_back(j);
      }
    }
  }
  return known == rows + cols;
}

bool TransportProblem::findEntering(int& bestI, int& bestJ, double& least) const {
  bestI = -1;
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < cols; j++) {
      if (basic[(size_t)i * cols + j]) continue;
      double reduced = cost(i, j) - u[i] - v[j];
      if (bestI < 0 || reduced < least) {
        least = reduced;
        bestI = i;
        bestJ = j;
      }
    }
  return bestI >= 0;
}

// The cycle through the entering cell, alternately along a row (odd
// positions) and a column (even positions), closed by a column step back to
// it. Depth-first over the basic cells not yet on the path.
bool TransportProblem::findLoop(int enter, std::vector<int>& loop) const {
  std::vector<char> used(pool.size(), 0);
  loop.assign(1, enter);
  used[(size_t)enter] = 1;
  // The first usable record from r on, along a row for odd positions, a column for even ones.
  auto usable = [&](int r, size_t position) {
    bool alongRow = position % 2 == 1;
    while (r >= 0 && used[(size_t)r] && (alongRow || r != enter)) r = alongRow ? pool[r].nextInRow : pool[r].nextInCol;
    return r;
  };
  int candidate = usable(rowHead[pool[enter].i], 1);
  while (true) {
    size_t position = loop.size();
    if (candidate < 0) {
      if (position == 1) return false;
      int last = loop.back();
      loop.pop_back();
      used[(size_t)last] = 0;
      bool alongRow = (position - 1) % 2 == 1;
      candidate = usable(alongRow ? pool[last].nextInRow : pool[last].nextInCol, position - 1);
      continue;
    }
    if (candidate == enter) return true;  // only a column step may reach it
    if (position > pool.size()) return false;
    loop.push_back(candidate);
    used[(size_t)candidate] = 1;
    candidate = usable((position + 1) % 2 == 1 ? rowHead[pool[candidate].i] : colHead[pool[candidate].j], position + 1);
  }
}

bool TransportProblem::pivot(int i, int j) {
  int enter = spare;
  pool[enter] = {i, j, 0.0, rowHead[i], colHead[j]};
  rowHead[i] = colHead[j] = enter;
  basic[(size_t)i * cols + j] = 1;
  std::vector<int> loop;
  if (!findLoop(enter, loop)) return false;
  size_t leaving = 1;
  for (size_t k = 3; k < loop.size(); k += 2)
    if (pool[loop[k]].flow < pool[loop[leaving]].flow) leaving = k;
  int leavingRecord = loop[leaving];
  double theta = pool[leavingRecord].flow;
  for (size_t k = 0; k < loop.size(); k++) pool[loop[k]].flow += k % 2 == 0 ? theta : -theta;
  unlink(leavingRecord);
  spare = leavingRecord;
  return true;
}

void TransportProblem::unlink(int record) {
  Basic& b = pool[record];
  int* link = &rowHead[b.i];
  while (*link != record) link = &pool[*link].nextInRow;
  *link = b.nextInRow;
  link = &colHead[b.j];
  while (*link != record) link = &pool[*link].nextInCol;
  *link = b.nextInCol;
  basic[(size_t)b.i * cols + b.j] = 0;
}

double TransportProblem::totalCost() const {
  double total = 0;
  for (int r = 0; r < rows + cols; r++) {
    const Basic& b = pool[r];
    if (r == spare || b.i >= realRows || b.j >= realCols || b.flow == 0) continue;
    total += b.flow * cost(b.i, b.j);
  }
  return total;
}

int TransportProblem::writeFlows(EmdFlow* flows) const {
  int n = 0;
  for (int r = 0; r < rows + cols; r++) {
    const Basic& b = pool[r];
    if (r == spare || b.i >= realRows || b.j >= realCols || b.flow == 0) continue;
    if (flows) flows[n] = {b.i, b.j, (float)b.flow};
    n++;
  }
  return n;
}

}  // namespace

float emd(const EmdSignature& first, const EmdSignature& second, EmdGroundDistance distance, EmdFlow* flows,
          int* flowCount) {
  if (flowCount) *flowCount = 0;
  TransportProblem problem;
  if (!problem.setUp(first, second, distance)) return -1;
  problem.initialSolution();
  const char* failure = nullptr;
  if (!problem.improve(failure)) return fail(failure);
  int n = problem.writeFlows(flows);
  if (flowCount) *flowCount = n;
  return (float)(problem.totalCost() / problem.minimumWeight());
}
