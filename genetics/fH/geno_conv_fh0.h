// genetics/fH/geno_conv_fh0.h - GenoConv_fH0, the converter of the handle encoding fH to f0.
#pragma once

#include "model/geno_converter.h"

class GenoConv_fH0 : public GenoConverter {
 public:
  GenoConv_fH0();

  // The f0 text of the body the handles build. A line that cannot be read
  // ends the reading, and the handles before it are still built. Empty when
  // no stick was read or a neuron's class does not exist.
  SString convert(const SString& genes, MultiMap* map, bool checkpoints) override;
};
