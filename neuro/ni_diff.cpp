// neuro/ni_diff.cpp - NI_Diff, the differentiator "D".
#include "neuro/ni_diff.h"

#include "model/neuro.h"

bool NI_Diff::lateinit() {
  // The first go() thus measures its change from the neuron's initial state, not from 0.
  previous = neuro->state;
  return true;
}

void NI_Diff::go() {
  double sum = getWeightedInputSum(0);
  setState(sum - previous);
  previous = sum;
}
