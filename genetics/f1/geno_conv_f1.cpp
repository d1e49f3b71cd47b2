// genetics/f1/geno_conv_f1.cpp - GenoConv_f1: each conversion is one F1ModelBuilder.
#include "genetics/f1/geno_conv_f1.h"

#include "genetics/f1/f1_model_builder_internal.h"

// Converts format 1 to format 0 by giving each call its own F1ModelBuilder, told at construction
// whether a map is wanted.
GenoConv_f1::GenoConv_f1() {
  name = "Recursive encoding";
  inFormat = "1";
  outFormat = "0";
  mapSupport = 1;
}

SString GenoConv_f1::convert(const SString& genes, MultiMap* map, bool checkpoints) {
  F1ModelBuilder builder(genes, map != nullptr, checkpoints);
  return builder.convert(map);
}
