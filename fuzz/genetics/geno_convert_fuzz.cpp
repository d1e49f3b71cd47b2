// fuzz/genetics/geno_convert_fuzz.cpp - any genotype converted to f0 by the standard converters, then built and checked as a Model.
#include "fuzz/fuzz_support.h"
#include "fuzz/genetics/fuzz_standard_genetics.h"
#include "model/geno.h"
#include "model/model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static FuzzStandardGenetics genetics;
  (void)ready;
  (void)genetics;
  Geno geno(fuzzText(data, size, 8192));
  geno.isValid();
  MultiMap map;
  Geno converted = geno.getConverted(SString("0"), &map, true);
  if (converted.getFormat() == SString("0")) {
    Model model(converted, Model::SHAPETYPE_UNKNOWN, true, true);
    if (model.isValid()) model.getGeno();
  }
  return 0;
}
