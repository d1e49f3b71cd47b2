// fuzz/genetics/geno_f4_fuzz.cpp - the f4 operators on any text: check, repair, one mutation and a crossover.
#include "foundation/math/random_generator.h"
#include "fuzz/genetics/geno_operators_fuzz.h"
#include "genetics/f4/geno_f4.h"
#include "model/neuro_class_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static Geno_f4 operators;
  static bool classes = (NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive), true);
  (void)ready;
  (void)classes;
  fuzzOperators(operators, data, size);
  // As GenMan does, only valid genotypes are mutated and crossed over (an
  // invalid one may spend the whole development budget in every attempt).
  // A mutant is returned only when it develops without repairs.
  SString text = fuzzText(data, size, 8192);
  if (operators.checkValidity(text.c_str(), "fuzz") != 0) return 0;
  getRandomGenerator().setSeed(size);
  char* mutant = GenoOperators::newText(text.c_str());
  float chg;
  int method;
  if (operators.mutate(mutant, chg, method) == GENOPER_OK && operators.checkValidity(mutant, "fuzz") != 0) abort();
  char* other = GenoOperators::newText("<X>N:+!:[G:1]X");
  float chg1, chg2;
  operators.crossOver(mutant, other, chg1, chg2);
  GenoOperators::freeText(mutant);
  GenoOperators::freeText(other);
  return 0;
}
