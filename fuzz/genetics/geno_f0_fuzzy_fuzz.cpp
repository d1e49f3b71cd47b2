// fuzz/genetics/geno_f0_fuzzy_fuzz.cpp - the fuzzy-controller operators on any f0 text: check, repair, mutation, crossover.
#include "fuzz/genetics/geno_operators_fuzz.h"
#include "genetics/f0/geno_f0_fuzzy.h"

namespace {
// Mutation and crossover with the simplest controller, on text as it came
// (the operators must refuse what they cannot read) and after repair.
void mutateAndCross(Geno_f0Fuzzy& operators, const char* text) {
  char* mutant = GenoOperators::newText(text);
  float chg = 0, chg2 = 0;
  int method = 0;
  operators.mutate(mutant, chg, method);
  char* other = GenoOperators::newText(operators.getSimplest());
  operators.crossOver(mutant, other, chg, chg2);
  operators.crossOver(other, mutant, chg, chg2);
  GenoOperators::freeText(mutant);
  GenoOperators::freeText(other);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static Geno_f0Fuzzy operators;
  static bool everyKind = [] {
    for (double& p : operators.probs) p = 1;
    return true;
  }();
  (void)ready;
  (void)everyKind;
  fuzzOperators(operators, data, size);
  SString text = fuzzText(data, size, 8192);
  mutateAndCross(operators, text.c_str());
  char* repaired = GenoOperators::newText(text.c_str());
  operators.validate(repaired, "fuzz");
  mutateAndCross(operators, repaired);
  GenoOperators::freeText(repaired);
  return 0;
}
