// genetics/f4/geno_conv_f40.h - GenoConv_f40, the converter of the developmental encoding f4 into f0.
#pragma once

#include "model/geno_converter.h"

class GenoConv_f40 : public GenoConverter {
 public:
  GenoConv_f40();

  // The f0 text of the Model that the genotype develops into; empty when the
  // development or the building fails. With a map, fills it from genotype
  // positions to f0 positions. With checkpoints, the Model records one after
  // each element.
  SString convert(const SString& genes, MultiMap* map, bool checkpoints) override;
};
