// model/similarity/hungarian_algorithm.h - HungarianAlgorithm, the optimal assignment (Munkres' method).
//
// Cost matrices are column-major: element (row, column) is at row + rows * column.
// Costs must be non-negative; each negative one is reported and used as it is.
#pragma once

class HungarianAlgorithm {
 public:
  // Pairs rows with distinct columns at the least total cost: assignment[row]
  // receives the row's column, or -1 (more rows than columns leaves some rows
  // unassigned); cost receives the total of the assigned elements.
  static void assignmentoptimal(int* assignment, double& cost, const double* costMatrix, int rows, int columns);
  // The same, returning the total cost.
  static double solveAssignment(const double* costMatrix, int* assignment, int rows, int columns);
};
