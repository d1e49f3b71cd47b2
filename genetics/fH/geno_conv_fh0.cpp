// genetics/fH/geno_conv_fh0.cpp - fH to f0 through fH_Builder.
#include "genetics/fH/geno_conv_fh0.h"

#include "genetics/fH/fh_builder.h"
#include "model/model.h"
#include <memory>

GenoConv_fH0::GenoConv_fH0() {
  name = "Similarity encoding";
  inFormat = "H";
  outFormat = "0";
  mapSupport = 1;
}

SString GenoConv_fH0::convert(const SString& genes, MultiMap* map, bool checkpoints) {
  fH_Builder builder(0, map != nullptr);
  builder.parseGenotype(genes);  // a failed line only ends the reading
  if (builder.sticks.empty()) return SString();
  std::unique_ptr<Model> model(builder.buildModel(checkpoints));
  if (!model) return SString();
  if (map) model->getGenoToF0Map(*map);
  return model->getGeno().getRawGenotype();
}
