// fuzz/genetics/fL_fuzz.cpp - the fL reader, writer, development, turtle and converter on any text.
//
// The first byte picks the map and (for short texts) the checkpoints; the rest
// is the genotype. What the writer gives for a genotype that reads must read again.
#include "fuzz/fuzz_support.h"
#include "genetics/fL/fl_builder.h"
#include "genetics/fL/geno_conv_fl0.h"
#include "foundation/containers/multi_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static GenoConv_fL0 converter;
  (void)ready;
  if (size < 1) return 0;
  uint8_t mode = data[0];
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
  return 0;
}
