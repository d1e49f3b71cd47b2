// fuzz/genetics/fn_fuzz.cpp - the fn real-vector converter and operators on any text.
//
// The first byte seeds the random generator and picks the mutation and
// crossover modes; the rest is the genotype.
#include "foundation/math/random_generator.h"
#include "fuzz/genetics/geno_offspring_fuzz.h"
#include "fuzz/genetics/geno_operators_fuzz.h"
#include "genetics/fn/geno_conv_fn0.h"
#include "genetics/fn/geno_fn.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static GenoConv_fn0 converter;
  static Geno_fn operators;
  (void)ready;
  if (size < 1) return 0;
  uint8_t mode = data[0];
  getRandomGenerator().setSeed(mode);
  operators.par.setDefaults();
  operators.settings.mut_single_var = mode & 1;
  operators.settings.xover_random = (mode >> 1) & 1;
  SString text = fuzzText(data + 1, size - 1, 8192);
  // The genotype's own text also serves as the bounds: any length can meet them.
  if (mode & 4) {
    operators.settings.mut_bound_low = text;
    operators.settings.mut_bound_high = text;
    operators.settings.mut_stddev = text;
  }
  converter.convert(text, nullptr, false);
  fuzzOperators(operators, data + 1, size - 1);
  fuzzOffspring(operators, text);
  return 0;
}
