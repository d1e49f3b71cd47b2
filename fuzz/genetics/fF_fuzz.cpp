// fuzz/genetics/fF_fuzz.cpp - the fF foraminifera converter and operators on any text.
//
// The first byte seeds the random generator and picks the crossover share and
// the checkpoints; the rest is the genotype.
#include "foundation/math/random_generator.h"
#include "fuzz/genetics/geno_offspring_fuzz.h"
#include "fuzz/genetics/geno_operators_fuzz.h"
#include "genetics/fF/geno_conv_ff0.h"
#include "genetics/fF/geno_ff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static GenoConv_fF0 converter;
  static Geno_fF operators;
  (void)ready;
  if (size < 1) return 0;
  uint8_t mode = data[0];
  getRandomGenerator().setSeed(mode);
  operators.settings.xover = 0.5 + (mode & 0x0f) / 30.0;
  SString text = fuzzText(data + 1, size - 1, 4096);
  converter.convert(text, nullptr, (mode & 0x10) != 0);
  fuzzOperators(operators, data + 1, size - 1);
  fuzzOffspring(operators, text);
  return 0;
}
