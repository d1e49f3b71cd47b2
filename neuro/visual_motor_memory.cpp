// neuro/visual_motor_memory.cpp - VisualMotorMemory: prediction and the error measure.
#include "neuro/visual_motor_memory.h"

#include <cmath>
#include <cstdio>
#include <limits>

// Predicts one motor value by summing kernel functions over a snapshot's features, and measures
// the prediction against the stored examples. The function set is given this object, whose
// evaluate() turns the errors into one score.
VisualMotorMemory::VisualMotorMemory(int dimension, int inputCount) : dimension(dimension), functions(this, inputCount) {}

double VisualMotorMemory::predict(const VisualSnapshot& snapshot) {
  double sum = 0;
  // Resized on each call to follow the set's current input count; a snapshot without features
  // predicts 0.
  inputs.resize((size_t)functions.getInputsPerFunction());
  for (const ImageFeature& f : snapshot.features) {
    for (size_t i = 0; i < inputs.size(); i++) inputs[i] = f.component((int)i);
    sum += functions.value(inputs);
  }
  return sum;
}

double VisualMotorMemory::error(size_t k) {
  // Positive when the prediction is too high; a negative dimension reads motor value 0.
  return predict(examples[k]) - examples[k].move.value((size_t)(dimension > 0 ? dimension : 0));
}

double VisualMotorMemory::evaluate() {
  size_t n = examples.size();
  if (n < 2) return std::numeric_limits<double>::infinity();
  double sum = 0, squares = 0, absolute = 0;
  for (size_t k = 0; k < n; k++) {
    double e = error(k);
    sum += e;
    squares += e * e;
    absolute += std::fabs(e);
  }
  double variance = (squares - sum * sum / (double)n) / (double)(n - 1);
  // equal errors can round to a variance just below 0
  if (variance < 0) variance = 0;
  // Spread weighs far more than size: errors 2 and 2 score 4, while 1 and 3 have variance 2 and
  // score about 145.4.
  return 100 * std::sqrt(variance) + absolute;
}

void VisualMotorMemory::printDifferences() {
  std::printf("\nDifferences: ");
  double total = 0;
  for (size_t k = 0; k < examples.size(); k++) {
    double e = error(k);
    total += std::fabs(e);
    std::printf("%g ", e);
  }
  std::printf("\nTotal error: %g", total);
}
