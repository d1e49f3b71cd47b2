// genetics/fn/geno_conv_fn0.h - GenoConv_fn0, the converter of the real-vector encoding fn.
//
// An fn genotype is a vector of real numbers in the scripting language's
// serialized form ("[0.5, -2]"), for numerical optimisation; its body is one
// default Part. The vector is read by the script layer's ValueDeserializer,
// called directly, so fn works in a process that never built a VMachine.
#pragma once

#include "model/geno_converter.h"
#include <vector>

class GenoConv_fn0 : public GenoConverter {
 public:
  GenoConv_fn0();

  // "p:\n" for a genotype that reads as a non-empty vector, else empty.
  SString convert(const SString& genes, MultiMap* map, bool checkpoints) override;

  // The numbers of a serialized vector; the empty vector, with an error
  // logged, when the text holds anything else or more than the vector.
  static std::vector<double> stringToVector(const char* text);
  // "[v1, v2, ...]", each value with at most eight significant digits.
  static SString vectorToString(const std::vector<double>& values);
};
