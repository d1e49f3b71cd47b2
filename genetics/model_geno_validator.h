// genetics/model_geno_validator.h - ModelGenoValidator, which judges a genotype by building its Model.
#pragma once

#include "model/geno_validator.h"

class ModelGenoValidator : public GenoValidator {
 public:
  // f0-family genotypes: 1 when their Model is valid, else 0. Others are
  // converted to f0 first: -1 when no converter chain reaches f0 (the next
  // validator decides), otherwise the validity of the converted genotype.
  int checkGeno(Geno& geno) override;

  // The one validator the simulator threads share; it has no state.
  static ModelGenoValidator& global();
};
