// model/similarity/emd.h - emd, the earth mover's distance between two weighted signatures.
//
// The least total cost (ground distance times moved weight) of moving the
// first signature's weight onto the second's, divided by the smaller total
// weight. Unequal totals are balanced by a dummy supply or demand of zero
// cost. Solved as a transportation problem: a row-and-column maximum
// approximation gives the first basic solution, then at most 499 simplex
// steps improve it (a warning is logged when the limit stops them).
#pragma once

// n features (one dimension) with their weights; the arrays are not owned.
struct EmdSignature {
  int n = 0;
  const double* features = nullptr;
  const float* weights = nullptr;
};

// Weight amount moved from feature from of the first signature to feature to of the second.
struct EmdFlow {
  int from = 0, to = 0;
  float amount = 0;
};

using EmdGroundDistance = float (*)(double first, double second);

// The distance, or -1 after an error log when the problem has no answer
// (no weight, a cost that is not finite, or an internal inconsistency of the
// solver). With flows, up to first.n + second.n - 1 non-zero flows are
// written there and their number to flowCount (both may be null).
float emd(const EmdSignature& first, const EmdSignature& second, EmdGroundDistance distance, EmdFlow* flows = nullptr,
          int* flowCount = nullptr);
