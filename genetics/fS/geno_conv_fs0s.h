// genetics/fS/geno_conv_fs0s.h - GenoConv_fS0s, the converter of the solid-shape encoding fS into f0s.
#pragma once

#include "model/geno_converter.h"

class GenoConv_fS0s : public GenoConverter {
 public:
  GenoConv_fS0s();

  // The f0s text of the tree: one Part per node, a Joint to each child, the
  // neurons and their connections. Empty, after one error line with the
  // fault and its position, when the text does not parse or a Part cannot be
  // made. With a map, fills it from fS positions to f0s positions; with
  // checkpoints, the Model records one after each node.
  SString convert(const SString& genes, MultiMap* map, bool checkpoints) override;
};
