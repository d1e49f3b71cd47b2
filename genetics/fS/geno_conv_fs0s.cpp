// genetics/fS/geno_conv_fs0s.cpp - GenoConv_fS0s, the converter of the solid-shape encoding fS into f0s.
#include "genetics/fS/geno_conv_fs0s.h"

#include "foundation/log/log.h"
#include "genetics/fS/fs_exception.h"
#include "genetics/fS/fs_tree.h"
#include "model/model.h"

// Parses the genes into a temporary tree, builds a Model from it and returns the Model's raw
// genotype. An fS_Exception from parsing or building ends in one logged error and an empty result.
GenoConv_fS0s::GenoConv_fS0s() {
  name = "Solids tree-structure encoding";
  inFormat = "S";
  outFormat = "0s";
  mapSupport = 1;
}

SString GenoConv_fS0s::convert(const SString& genes, MultiMap* map, bool checkpoints) {
  try {
    Model model(Model::SHAPETYPE_UNKNOWN);
    {
      // Freed at the end of this block; the map and text need only the Model.
      fS_Tree tree(genes);
      tree.buildModel(model, checkpoints);
    }
    if (map) model.getGenoToF0Map(*map);
    return model.getGeno().getRawGenotype();
  } catch (const fS_Exception& e) {
    logPrintf("GenoConv_fS0s", "convert", LOG_ERROR, "%s at position %d", e.what(), e.position);
    return SString();
  }
}
