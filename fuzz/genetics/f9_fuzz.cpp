// fuzz/genetics/f9_fuzz.cpp - the f9 turtle converter and operators on any text.
//
// The first byte seeds the random generator and picks the mutation share, the
// map and (for short texts) the checkpoints; the rest is the genotype.
#include "foundation/math/random_generator.h"
#include "fuzz/genetics/geno_offspring_fuzz.h"
#include "fuzz/genetics/geno_operators_fuzz.h"
#include "genetics/f9/geno_conv_f90.h"
#include "genetics/f9/geno_f9.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static GenoConv_f90 converter;
  static Geno_f9 operators;
  (void)ready;
  if (size < 1) return 0;
  uint8_t mode = data[0];
  getRandomGenerator().setSeed(mode);
  operators.settings.mut = (mode & 0x0f) / 15.0;
  SString text = fuzzText(data + 1, size - 1, 8192);
  MultiMap map;
  // Every checkpoint copies the Model, so they are asked for on short walks only.
  converter.convert(text, (mode & 0x10) ? &map : nullptr, (mode & 0x20) && text.len() < 256);
  fuzzOperators(operators, data + 1, size - 1);
  fuzzOffspring(operators, text);
  return 0;
}
