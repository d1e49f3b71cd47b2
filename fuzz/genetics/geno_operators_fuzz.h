// fuzz/genetics/geno_operators_fuzz.h - fuzzOperators, the check and repair of one encoding's operators on a fuzz input.
#pragma once

#include "fuzz/fuzz_support.h"
#include "genetics/geno_operators.h"

// Checks the text, repairs a copy and checks the repaired text again: a
// repair that reports success must leave a valid genotype.
inline void fuzzOperators(GenoOperators& operators, const uint8_t* data, size_t size) {
  // The operators read C strings: the text ends at the first zero byte.
  SString text = fuzzCText(data, size, 8192);
  operators.checkValidity(text.c_str(), "fuzz");
  char* repaired = GenoOperators::newText(text.c_str());
  if (operators.validate(repaired, "fuzz") == GENOPER_OK && repaired) operators.checkValidity(repaired, "fuzz");
  GenoOperators::freeText(repaired);
}
