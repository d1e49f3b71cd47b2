// fuzz/genetics/fH_fuzz.cpp - the fH handle converter and operators on any text.
//
// The first byte seeds the random generator and picks the map, the
// checkpoints and the style pass; the rest is the genotype.
#include "foundation/math/random_generator.h"
#include "fuzz/genetics/geno_offspring_fuzz.h"
#include "fuzz/genetics/geno_operators_fuzz.h"
#include "genetics/fH/geno_conv_fh0.h"
#include "genetics/fH/geno_fh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static GenoConv_fH0 converter;
  static Geno_fH operators;
  (void)ready;
  if (size < 1) return 0;
  uint8_t mode = data[0];
  getRandomGenerator().setSeed(mode);
  SString text = fuzzText(data + 1, size - 1, 4096);
  MultiMap map;
  // Every checkpoint copies the body so far: only short texts take them.
  bool checkpoints = (mode & 2) != 0 && text.len() <= 1024;
  converter.convert(text, (mode & 1) ? &map : nullptr, checkpoints);
  if (mode & 4)
    for (int i = 0; i < text.len(); i++) operators.style(text.c_str(), i);
  fuzzOperators(operators, data + 1, size - 1);
  fuzzOffspring(operators, text);
  return 0;
}
