// fuzz/genetics/geno_f1_fuzz.cpp - the f1 operators' check and repair on any text.
#include "fuzz/genetics/geno_operators_fuzz.h"
#include "genetics/f1/geno_f1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static Geno_f1 operators;
  (void)ready;
  fuzzOperators(operators, data, size);
  return 0;
}
