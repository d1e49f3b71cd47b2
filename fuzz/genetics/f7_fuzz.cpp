// fuzz/genetics/f7_fuzz.cpp - the f7 codon builder and operators on any text.
//
// The first byte seeds the random generator; the rest is the genotype.
#include "foundation/math/random_generator.h"
#include "fuzz/genetics/geno_offspring_fuzz.h"
#include "fuzz/genetics/geno_operators_fuzz.h"
#include "genetics/f7/f7_builder.h"
#include "genetics/f7/geno_f7.h"
#include "model/neuro_class_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static bool classes = (NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive), true);
  static Geno_f7 operators;
  (void)ready;
  (void)classes;
  if (size < 1) return 0;
  getRandomGenerator().setSeed(data[0]);
  SString text = fuzzText(data + 1, size - 1, 8192);
  MultiMap map;
  f7_convertToF0(text, &map, false);
  fuzzOperators(operators, data + 1, size - 1);
  fuzzOffspring(operators, text);
  return 0;
}
