// tests/genetics/f4/geno_conv_f41.cpp - f4 to approximate f1 from the developed cells.
#include "tests/genetics/f4/geno_conv_f41.h"

#include "genetics/f4/f4_model.h"

GenoConv_f41::GenoConv_f41() {
  name = "Only for testing, approximate f4->f1 converter";
  inFormat = "4";
  outFormat = "1";
  mapSupport = 0;
}

SString GenoConv_f41::convert(const SString& genes, MultiMap*, bool checkpoints) {
  f4_Model model;
  // Any nonzero result, such as -1 for a failed development, ends here with an empty text, so
  // toF1Genotype runs only on a model that was built.
  if (model.buildFromF4(genes, checkpoints) != 0) return SString();
  SString f1;
  model.toF1Genotype(f1);
  return f1;
}
