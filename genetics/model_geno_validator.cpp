// genetics/model_geno_validator.cpp - ModelGenoValidator, which judges a genotype by building its Model.
#include "genetics/model_geno_validator.h"

#include "model/geno.h"
#include "model/model.h"

// Judges f0-family genotypes directly and others through conversion. The missing-converter flag is
// tested before the converted genotype's validity, so an unreachable f0 yields -1 and is not
// mistaken for an invalid genotype.
int ModelGenoValidator::checkGeno(Geno& geno) {
  if (Geno::formatIsOneOf(geno.getFormat(), Geno::f0Family())) {
    Model model(geno, Model::SHAPETYPE_UNKNOWN);
    return model.isValid() ? 1 : 0;
  }
  bool converterMissing = false;
  Geno converted = geno.getConverted(Geno::f0Family(), nullptr, false, &converterMissing);
  if (converterMissing) return -1;
  return converted.isValid() ? 1 : 0;
}

ModelGenoValidator& ModelGenoValidator::global() {
  static ModelGenoValidator validator;
  return validator;
}
