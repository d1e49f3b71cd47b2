// fuzz/genetics/f3_fuzz.cpp - the f3 letter-gene converter (and f2 on its output) and operators on any text.
//
// The first byte seeds the random generator and asks for the map; the rest is
// the genotype.
#include "foundation/math/random_generator.h"
#include "fuzz/genetics/geno_offspring_fuzz.h"
#include "fuzz/genetics/geno_operators_fuzz.h"
#include "genetics/f2/geno_conv_f20.h"
#include "genetics/f3/geno_conv_f32.h"
#include "genetics/f3/geno_f3.h"
#include "model/neuro_class_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static bool classes = (NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive), true);
  static GenoConv_f32 converter;
  static GenoConv_f20 f2converter;
  static Geno_f3 operators;
  (void)ready;
  (void)classes;
  if (size < 1) return 0;
  uint8_t mode = data[0];
  getRandomGenerator().setSeed(mode);
  SString text = fuzzText(data + 1, size - 1, 8192);
  MultiMap map;
  SString f2 = converter.convert(text, (mode & 1) ? &map : nullptr, false);
  f2converter.convert(f2, nullptr, false);
  fuzzOperators(operators, data + 1, size - 1);
  fuzzOffspring(operators, text);
  return 0;
}
