// model/similarity/hungarian_algorithm.cpp - stars, primes and covers of Munkres' assignment steps.
#include "model/similarity/hungarian_algorithm.h"

#include "foundation/log/log.h"
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

// The working state of one solution: the reduced costs and the marks.
class Munkres {
 public:
  Munkres(const double* costs, int rows, int columns)
      : rows(rows), columns(columns), dist(costs, costs + (size_t)rows * columns), coveredColumns(columns),
        coveredRows(rows), starred((size_t)rows * columns), primed((size_t)rows * columns) {}

  void solve(int* assignment) {
    reduceAndStar();
    while (countCoveredColumns() < std::min(rows, columns)) {
      int row, column;
      if (!primeUncoveredZero(row, column)) return;  // costs that cannot be reduced further
      augmentPath(row, column);
    }
    for (int r = 0; r < rows; r++) {
      assignment[r] = -1;
      for (int c = 0; c < columns; c++)
        if (starred[at(r, c)]) {
          assignment[r] = c;
          break;
        }
    }
  }

 private:
  size_t at(int row, int column) const { return (size_t)row + (size_t)rows * column; }
  bool isZero(int row, int column) const { return std::fabs(dist[at(row, column)]) < DBL_EPSILON; }

  int starInRow(int row) const {
    for (int c = 0; c < columns; c++)
      if (starred[at(row, c)]) return c;
    return -1;
  }

  // Subtracts the minimum of each row (or each column, when there are more
  // rows than columns) and stars one zero per line where no star covers it.
  void reduceAndStar() {
    if (rows <= columns) {
      for (int r = 0; r < rows; r++) {
        double least = dist[at(r, 0)];
        for (int c = 1; c < columns; c++) least = std::fmin(least, dist[at(r, c)]);
        for (int c = 0; c < columns; c++) dist[at(r, c)] -= least;
      }
      for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++)
          if (isZero(r, c) && !coveredColumns[c]) {
            starred[at(r, c)] = true;
            coveredColumns[c] = true;
            break;
          }
    } else {
      for (int c = 0; c < columns; c++) {
        double least = dist[at(0, c)];
        for (int r = 1; r < rows; r++) least = std::fmin(least, dist[at(r, c)]);
        for (int r = 0; r < rows; r++) dist[at(r, c)] -= least;
      }
      for (int c = 0; c < columns; c++)
        for (int r = 0; r < rows; r++)
          if (isZero(r, c) && !coveredRows[r]) {
            starred[at(r, c)] = true;
            coveredColumns[c] = true;
            coveredRows[r] = true;
            break;
          }
      std::fill(coveredRows.begin(), coveredRows.end(), false);
    }
  }

  int countCoveredColumns() const {
    int n = 0;
    for (bool covered : coveredColumns) n += covered;
    return n;
  }

  // Primes uncovered zeros, covering their rows while they hold a star, until
  // one is found in a row without a star (true, its place in row and column),
  // adjusting the costs whenever no uncovered zero is left. False when the
  // adjustment finds no finite uncovered cost, which only NaN costs can cause.
  bool primeUncoveredZero(int& row, int& column) {
    for (;;) {
      bool coveredAny = true;
      while (coveredAny) {
        coveredAny = false;
        for (int c = 0; c < columns; c++) {
          if (coveredColumns[c]) continue;
          for (int r = 0; r < rows; r++) {
            if (coveredRows[r] || !isZero(r, c)) continue;
            primed[at(r, c)] = true;
            int starColumn = starInRow(r);
            if (starColumn < 0) {
              row = r;
              column = c;
              return true;
            }
            coveredRows[r] = true;
            coveredColumns[starColumn] = false;
            coveredAny = true;
            break;
          }
        }
      }
      if (!adjustCosts()) return false;
    }
  }

  // Alternates stars and primes from the prime at (row, column), then covers
  // the columns of the new stars.
  void augmentPath(int row, int column) {
    std::vector<bool> newStars = starred;
    newStars[at(row, column)] = true;
    int starColumn = column;
    for (;;) {
      int starRow = -1;
      for (int r = 0; r < rows; r++)
        if (starred[at(r, starColumn)]) {
          starRow = r;
          break;
        }
      if (starRow < 0) break;
      newStars[at(starRow, starColumn)] = false;
      int primeColumn = 0;
      while (!primed[at(starRow, primeColumn)]) primeColumn++;
      newStars[at(starRow, primeColumn)] = true;
      starColumn = primeColumn;
    }
    starred = newStars;
    std::fill(primed.begin(), primed.end(), false);
    std::fill(coveredRows.begin(), coveredRows.end(), false);
    for (int c = 0; c < columns; c++) {
      coveredColumns[c] = false;
      for (int r = 0; r < rows && !coveredColumns[c]; r++) coveredColumns[c] = starred[at(r, c)];
    }
  }

  bool adjustCosts() {
    double h = DBL_MAX;
    for (int r = 0; r < rows; r++) {
      if (coveredRows[r]) continue;
      for (int c = 0; c < columns; c++)
        if (!coveredColumns[c] && dist[at(r, c)] < h) h = dist[at(r, c)];
    }
    if (h == DBL_MAX) return false;
    for (int r = 0; r < rows; r++)
      if (coveredRows[r])
        for (int c = 0; c < columns; c++) dist[at(r, c)] += h;
    for (int c = 0; c < columns; c++)
      if (!coveredColumns[c])
        for (int r = 0; r < rows; r++) dist[at(r, c)] -= h;
    return true;
  }

  int rows, columns;
  std::vector<double> dist;
  std::vector<bool> coveredColumns, coveredRows, starred, primed;
};

}  // namespace

void HungarianAlgorithm::assignmentoptimal(int* assignment, double& cost, const double* costMatrix, int rows,
                                           int columns) {
  cost = 0;
  for (int r = 0; r < rows; r++) assignment[r] = -1;
  if (rows <= 0 || columns <= 0) return;
  for (size_t k = 0; k < (size_t)rows * columns; k++)
    if (costMatrix[k] < 0)
      logPrintf("HungarianAlgorithm", "assignmentoptimal", LOG_ERROR,
                "All matrix elements have to be non-negative, not %g", costMatrix[k]);
  Munkres(costMatrix, rows, columns).solve(assignment);
  for (int r = 0; r < rows; r++)
    if (assignment[r] >= 0) cost += costMatrix[(size_t)r + (size_t)rows * assignment[r]];
}

double HungarianAlgorithm::solveAssignment(const double* costMatrix, int* assignment, int rows, int columns) {
  double cost;
  assignmentoptimal(assignment, cost, costMatrix, rows, columns);
  return cost;
}
