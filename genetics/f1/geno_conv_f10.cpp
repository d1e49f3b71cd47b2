// genetics/f1/geno_conv_f10.cpp - GenoConv_f10: each conversion is one f1_Builder.
#include "genetics/f1/geno_conv_f10.h"

#include "genetics/f1/f1_builder_internal.h"

// Converts format 1 to format 0 by giving each call its own f1_Builder, told at construction
// whether a map is wanted.
GenoConv_f10::GenoConv_f10() {
  name = "Recursive encoding";
  inFormat = "1";
  outFormat = "0";
  mapSupport = 1;
}

SString GenoConv_f10::convert(const SString& genes, MultiMap* map, bool checkpoints) {
  f1_Builder builder(genes, map != nullptr, checkpoints);
  return builder.convert(map);
}
