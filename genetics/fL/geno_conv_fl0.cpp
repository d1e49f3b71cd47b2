// genetics/fL/geno_conv_fl0.cpp - GenoConv_fL0: parse, develop, build the Model, write f0.
#include "genetics/fL/geno_conv_fl0.h"

#include "genetics/fL/fl_builder.h"
#include "model/model.h"
#include <memory>

// Converts an fL genotype to f0 text: the builder parses and develops it, and the resulting Model
// supplies the text and, if a map was passed, the mapping. A failure at either step gives an empty
// string.
GenoConv_fL0::GenoConv_fL0() {
  name = "L-System encoding";
  inFormat = "L";
  outFormat = "0";
  mapSupport = 1;
}

SString GenoConv_fL0::convert(const SString& genes, MultiMap* map, bool checkpoints) {
  fL_Builder builder(map != nullptr, checkpoints);
  if (builder.parseGenotype(genes) != 0) return SString();
  double reached = 0;
  std::unique_ptr<Model> model(builder.develop(reached));
  if (!model) return SString();
  if (map) model->getGenoToF0Map(*map);
  return model->getGeno().getRawGenotype();
}
