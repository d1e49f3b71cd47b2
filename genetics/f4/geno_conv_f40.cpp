// genetics/f4/geno_conv_f40.cpp - f4 to f0 through development and the f4 Model builder.
#include "genetics/f4/geno_conv_f40.h"

#include "genetics/f4/f4_model.h"

GenoConv_f40::GenoConv_f40() {
  name = "Developmental encoding";
  inFormat = "4";
  outFormat = "0";
  mapSupport = 1;
}

SString GenoConv_f40::convert(const SString& genes, MultiMap* map, bool checkpoints) {
  f4_Model model;
  if (model.buildFromF4(genes, checkpoints) != 0) return SString();
  if (map) model.getGenoToF0Map(*map);
  return model.getGeno().getRawGenotype();
}
