// viewer/app/preconfigured_genetics.h - PreconfiguredGenetics, the genotype converters and validators of a thread without a simulator.
#pragma once

#include "model/gen_conv_manager.h"
#include "genetics/gen_man.h"
#include "genetics/model_geno_validator.h"
#include "model/geno_validator.h"

// Installs itself as the thread's converter manager and validator list for its lifetime.
class PreconfiguredGenetics {
 public:
  PreconfiguredGenetics();
  ~PreconfiguredGenetics();
  PreconfiguredGenetics(const PreconfiguredGenetics&) = delete;
  PreconfiguredGenetics& operator=(const PreconfiguredGenetics&) = delete;

  GenConvManager converters;
  GenMan genman;

 private:
  ModelGenoValidator modelValidator;
  GenoValidatorList validators;
};
