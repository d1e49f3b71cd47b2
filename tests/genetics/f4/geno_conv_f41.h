// tests/genetics/f4/geno_conv_f41.h - GenoConv_f41, an approximate f4 to f1 converter for tests.
//
// Writes the developed sticks and neurons as f1 text: modifier runs that bring
// each stick near its length and curvedness, rolls, neurons with their inputs
// and branchings. Not one of the standard converters.
#pragma once

#include "model/geno_converter.h"

class GenoConv_f41 : public GenoConverter {
 public:
  GenoConv_f41();

  // The approximate f1 text; empty when the development or the building fails.
  // The map is not filled.
  SString convert(const SString& genes, MultiMap* map, bool checkpoints) override;
};
