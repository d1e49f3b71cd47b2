// fuzz/genetics/geno_offspring_fuzz.h - fuzzOffspring, one mutation and one crossover by an encoding's operators.
#pragma once

#include "genetics/geno_operators.h"

// Mutates a copy of the text, then crosses the text over with the mutant. The
// operators may fail, but must leave heap texts the caller can free.
inline void fuzzOffspring(GenoOperators& operators, const SString& text) {
  char* mutant = GenoOperators::newText(text.c_str());
  float chg1 = 0, chg2 = 0;
  int method = 0;
  operators.mutate(mutant, chg1, method);
  char* parent = GenoOperators::newText(text.c_str());
  operators.crossOver(parent, mutant, chg1, chg2);
  GenoOperators::freeText(parent);
  GenoOperators::freeText(mutant);
}
