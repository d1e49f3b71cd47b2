// fuzz/genetics/fL_fuzz.cpp - the fL reader, writer, development, turtle, converter and operators on any text.
//
// The first byte seeds the random generator and picks the map and (for short
// texts) the checkpoints; the rest is the genotype. What the writer gives for
// a genotype that reads must read again.
#include "foundation/containers/multi_map.h"
#include "foundation/math/random_generator.h"
#include "fuzz/genetics/geno_offspring_fuzz.h"
#include "fuzz/genetics/geno_operators_fuzz.h"
#include "genetics/fL/fl_builder.h"
#include "genetics/fL/geno_conv_fl0.h"
#include "genetics/fL/geno_fl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static GenoConv_fL0 converter;
  static Geno_fL operators;
  (void)ready;
  if (size < 1) return 0;
  uint8_t mode = data[0];
  getRandomGenerator().setSeed(mode);
  SString text = fuzzText(data + 1, size - 1, 8192);
  MultiMap map;
  // Every checkpoint copies the Model, so they are asked for on short texts only.
  converter.convert(text, (mode & 1) ? &map : nullptr, (mode & 2) && text.len() < 128);
  fL_Builder builder;
  if (builder.parseGenotype(text) == 0) {
    SString written = builder.toString();
    fL_Builder again;
    if (again.parseGenotype(written) != 0) __builtin_trap();
  }
  fuzzOperators(operators, data + 1, size - 1);
  fuzzOffspring(operators, text);
  return 0;
}
