// fuzz/genetics/f2_fuzz.cpp - the f2 similarity converter and operators on any text.
//
// The first byte seeds the random generator and asks for the map; the rest is
// the genotype.
#include "foundation/math/random_generator.h"
#include "fuzz/genetics/geno_offspring_fuzz.h"
#include "fuzz/genetics/geno_operators_fuzz.h"
#include "genetics/f2/geno_conv_f20.h"
#include "genetics/f2/geno_f2.h"
#include "model/neuro_class_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static bool classes = (NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive), true);
  static GenoConv_f20 converter;
  static Geno_f2 operators;
  (void)ready;
  (void)classes;
  if (size < 1) return 0;
  uint8_t mode = data[0];
  getRandomGenerator().setSeed(mode);
  SString text = fuzzText(data + 1, size - 1, 8192);
  MultiMap map;
  converter.convert(text, (mode & 1) ? &map : nullptr, false);
  fuzzOperators(operators, data + 1, size - 1);
  fuzzOffspring(operators, text);
  return 0;
}
