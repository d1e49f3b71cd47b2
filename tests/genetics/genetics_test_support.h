// tests/genetics/genetics_test_support.h - the calling thread's genotype machinery as a simulator installs it.
#pragma once

#include "genetics/model_geno_validator.h"
#include "genetics/standard_converters.h"
#include "model/gen_conv_manager.h"
#include "model/geno.h"
#include "tests/model/geno_thread_scope.h"

// For its whole life the thread converts with the standard converter set and
// validates with the model validator; the previous ones come back afterwards.
class StandardGenetics {
 public:
  StandardGenetics() {
    registerStandardConverters(manager);
    validators.push(&ModelGenoValidator::global());
  }
  StandardGenetics(const StandardGenetics&) = delete;
  StandardGenetics& operator=(const StandardGenetics&) = delete;

  GenConvManager manager;
  GenoValidatorList validators;

 private:
  GenoThreadScope scope{&validators, &manager};
};
