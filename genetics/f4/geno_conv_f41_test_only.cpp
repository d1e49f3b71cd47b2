// genetics/f4/geno_conv_f41_test_only.cpp - f4 to approximate f1 from the developed cells.
#include "genetics/f4/geno_conv_f41_test_only.h"

#include "genetics/f4/f4_model.h"

// Develops an f4 genotype into an f4_Model and lets the model write its f1 text; a failed build
// gives an empty string, and the map is ignored.
GenoConv_F41_TestOnly::GenoConv_F41_TestOnly() {
  name = "Only for testing, approximate f4->f1 converter";
  inFormat = "4";
  outFormat = "1";
  mapSupport = 0;
}

SString GenoConv_F41_TestOnly::convert(const SString& genes, MultiMap*, bool checkpoints) {
  f4_Model model;
  if (model.buildFromF4(genes, checkpoints) != 0) return SString();
  SString f1;
  model.toF1Genotype(f1);
  return f1;
}
