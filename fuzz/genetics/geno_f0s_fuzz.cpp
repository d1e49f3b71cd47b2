// fuzz/genetics/geno_f0s_fuzz.cpp - the f0s operators' check and repair on any text.
#include "fuzz/genetics/geno_operators_fuzz.h"
#include "genetics/f0/geno_f0s.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static Geno_f0s operators;
  (void)ready;
  fuzzOperators(operators, data, size);
  return 0;
}
