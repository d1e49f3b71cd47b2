// tests/model/similarity/hungarian_algorithm_test.cpp - optimal assignments of square and oblong cost matrices.
#include "model/similarity/hungarian_algorithm.h"

#include "foundation/log/log.h"
#include "tests/test_support.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Column-major, from rows written as rows.
std::vector<double> columnMajor(const std::vector<std::vector<double>>& rows) {
  // The width is taken from the first row, so there must be at least one row and all rows must be
  // equally long.
  std::vector<double> m(rows.size() * rows[0].size());
  // Element (r, c) lands at r + rows * c: in the 4 x 2 matrix further down, row 1 {9, 1} goes to
  // indexes 1 and 5.
  for (size_t r = 0; r < rows.size(); r++)
    for (size_t c = 0; c < rows[0].size(); c++) m[r + rows.size() * c] = rows[r][c];
  return m;
}

// The least total over every assignment, by trying them all.
double bruteForce(const std::vector<std::vector<double>>& rows) {
  std::vector<int> columns(rows[0].size());
  // next_permutation returns false after the last order, so the search has to start from ascending
  // columns to visit them all: 720 orders for n = 6.
  for (size_t c = 0; c < columns.size(); c++) columns[c] = (int)c;
  double best = 1e300;
  do {
    double total = 0;
    // Row r takes column columns[r], so there must be at least as many columns as rows.
    for (size_t r = 0; r < rows.size(); r++) total += rows[r][columns[r]];
    best = std::min(best, total);
  } while (std::next_permutation(columns.begin(), columns.end()));
  return best;
}

TEST(HungarianAlgorithm, FindsTheUniqueOptimalPermutation) {
  std::vector<std::vector<double>> rows = {{4, 1, 3}, {2, 0, 5}, {3, 2, 2}};
  std::vector<double> m = columnMajor(rows);
  // The six possible totals are 6, 11, 5, 9, 7 and 6. The optimum gives up the 0 in the middle: 1
  // + 2 + 2 = 5.
  int assignment[3];
  double cost = HungarianAlgorithm::solveAssignment(m.data(), assignment, 3, 3);
  EXPECT_EQ(cost, 5);
  EXPECT_EQ(assignment[0], 1);
  EXPECT_EQ(assignment[1], 0);
  EXPECT_EQ(assignment[2], 2);
}

TEST(HungarianAlgorithm, MatchesBruteForceOnPseudoRandomMatrices) {
  unsigned state = 7;
  for (int trial = 0; trial < 200; trial++) {
    int n = 1 + trial % 6;
    std::vector<std::vector<double>> rows(n, std::vector<double>(n));
    for (auto& row : rows)
      for (double& x : row) {
        // Unsigned arithmetic wraps, and the fixed start value gives the same matrices in each
        // run. The value is taken from the upper bits because the low bits of such a generator
        // repeat after a few steps.
        state = state * 1103515245u + 12345u;
        x = (state >> 16) % 10;  // small integers: many ties
      }
    std::vector<double> m = columnMajor(rows);
    std::vector<int> assignment(n);
    double cost = HungarianAlgorithm::solveAssignment(m.data(), assignment.data(), n, n);
    // The costs are compared and not the assignments, because ties can leave several optimal
    // permutations. Sums of small integers are exact in a double, so equality holds.
    EXPECT_EQ(cost, bruteForce(rows)) << "trial " << trial;
    std::vector<int> sorted = assignment;
    std::sort(sorted.begin(), sorted.end());
    // Sorted, the assignment must read 0 to n - 1, which rules out a column used twice and a row
    // left at -1.
    for (int c = 0; c < n; c++) EXPECT_EQ(sorted[c], c) << "trial " << trial;
  }
}

TEST(HungarianAlgorithm, ExtraRowsStayUnassigned) {
  std::vector<double> m = columnMajor({{1, 9}, {9, 1}, {5, 5}, {0, 0}});
  int assignment[4];
  double cost = HungarianAlgorithm::solveAssignment(m.data(), assignment, 4, 2);
  EXPECT_EQ(cost, 1);  // the zero row and one of the ones
  EXPECT_EQ(std::count(assignment, assignment + 4, -1), 2);
  // Row 3 belongs to each optimum: without it the best total is 1 + 1 = 2.
  EXPECT_GE(assignment[3], 0);
}

TEST(HungarianAlgorithm, NegativeElementsAreReported) {
  std::vector<double> m = columnMajor({{-1, 2}, {3, 4}});
  int assignment[2];
  LogCapture log;
  HungarianAlgorithm::solveAssignment(m.data(), assignment, 2, 2);
  EXPECT_TRUE(log.has("HungarianAlgorithm", "assignmentoptimal", LOG_ERROR,
                      "All matrix elements have to be non-negative, not -1"));
}

}  // namespace
