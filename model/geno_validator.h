// model/geno_validator.h - GenoValidator, the interface of genotype validators, and their per-thread list.
#pragma once

#include "foundation/containers/slist.h"

class Geno;

class GenoValidator {
 public:
  virtual ~GenoValidator() = default;
  // 1 valid, 0 invalid, -1 cannot tell (the next validator of the list is asked).
  virtual int checkGeno(Geno& geno) = 0;
};

// Asked in list order; the first answer of 0 or more decides. Not owned by the list.
using GenoValidatorList = PtrListTempl<GenoValidator*>;
