// fuzz/genetics/fuzz_standard_genetics.h - the thread's standard converters and validators, for targets that convert or validate.
#pragma once

#include "genetics/model_geno_validator.h"
#include "genetics/standard_converters.h"
#include "model/gen_conv_manager.h"
#include "model/geno.h"

struct FuzzStandardGenetics {
  FuzzStandardGenetics() {
    registerStandardConverters(converters);
    validators.push(&ModelGenoValidator::global());
    Geno::setThreadConvManager(&converters);
    Geno::setThreadValidators(&validators);
  }
  GenConvManager converters;
  GenoValidatorList validators;
};
