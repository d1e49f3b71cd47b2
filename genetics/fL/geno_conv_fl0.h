// genetics/fL/geno_conv_fl0.h - GenoConv_fL0, the converter of the parametric L-system encoding fL into f0.
//
// Parses the genotype (fL_Builder), develops it over its time and lays the
// developed sequence out with the turtle. With a map, every element maps to
// the genotype line (the "i:" line or a rule) its word came from; with
// checkpoints the f0 text carries one checkpoint per development step and one
// for the final state.
#pragma once

#include "model/geno_converter.h"

class GenoConv_fL0 : public GenoConverter {
 public:
  GenoConv_fL0();

  // The f0 text, empty when the genotype cannot be read or developed.
  SString convert(const SString& genes, MultiMap* map, bool checkpoints) override;
};
