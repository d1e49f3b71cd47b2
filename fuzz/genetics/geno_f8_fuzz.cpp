// fuzz/genetics/geno_f8_fuzz.cpp - the f8 operators on any text: every mutation kind, one mutation and a crossover.
//
// The first byte seeds the random generator; the rest is the genotype. Every
// kind runs on it directly (each reads it through the bounded reader), then a
// mutation and a crossover with a fixed partner, in both orders. A mutant
// that mutate accepts must convert to a valid f1 genotype.
#include "foundation/math/random_generator.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/genetics/fuzz_standard_genetics.h"
#include "genetics/f8/geno_f8.h"
#include "model/geno.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static FuzzStandardGenetics genetics;
  static Geno_f8 operators;
  (void)ready;
  (void)genetics;
  if (size < 1) return 0;
  getRandomGenerator().setSeed(data[0]);
  SString text = fuzzText(data + 1, size - 1, 4096);
  for (int kind = 0; kind < Geno_f8::kKindCount; kind++) {
    float chg = 0;
    operators.applyKind(text, kind, chg);
  }
  char* mutant = GenoOperators::newText(text.c_str());
  float chg1 = 0, chg2 = 0;
  int method = 0;
  if (operators.mutate(mutant, chg1, method) == GENOPER_OK && operators.checkGenotype(mutant) != 0) abort();
  char* partner = GenoOperators::newText("2\nn1=2\n---\nP0\nP0(n1):n1>0|X[P1(n1-1)]:R\nP1(n1):L\\[N\\]\n");
  operators.crossOver(mutant, partner, chg1, chg2);
  operators.crossOver(partner, mutant, chg1, chg2);
  GenoOperators::freeText(mutant);
  GenoOperators::freeText(partner);
  char* repaired = GenoOperators::newText(text.c_str());
  Geno_f8::repairGenotype(repaired);
  GenoOperators::freeText(repaired);
  return 0;
}
