// fuzz/model/model_fuzz.cpp - a genotype text's declaration read, and an f0 or f0s body built and checked as a Model.
#include "fuzz/fuzz_support.h"
#include "model/geno.h"
#include "model/model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  (void)ready;
  SString text = fuzzText(data, size);
  // With its own declaration, and as the genes of an f0 and of an f0s genotype.
  Geno declared(text);
  declared.getGenotype();
  Geno f0(text.c_str(), "0");
  Geno f0s(text.c_str(), "0s");
  for (Geno* geno : {&declared, &f0, &f0s}) {
    if (!Geno::formatIsOneOf(geno->getFormat(), Geno::f0Family())) continue;
    Model model(*geno, Model::SHAPETYPE_UNKNOWN, true);
    if (model.isValid()) model.getGeno();  // written back as f0
  }
  return 0;
}
