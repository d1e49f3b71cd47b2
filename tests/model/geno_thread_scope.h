// tests/model/geno_thread_scope.h - GenoThreadScope, the calling thread's validators and converters for a scope.
#pragma once

#include "model/gen_conv_manager.h"
#include "model/geno.h"

// Installs validators and manager on the calling thread for its whole life;
// the previous ones come back afterwards. Declare it after the two objects,
// so that it goes first.
class GenoThreadScope {
 public:
  GenoThreadScope(GenoValidatorList* validators, GenConvManager* manager)
      : previousValidators(Geno::setThreadValidators(validators)),
        previousManager(Geno::setThreadConvManager(manager)) {}
  ~GenoThreadScope() {
    Geno::setThreadValidators(previousValidators);
    Geno::setThreadConvManager(previousManager);
  }
  GenoThreadScope(const GenoThreadScope&) = delete;
  GenoThreadScope& operator=(const GenoThreadScope&) = delete;

 private:
  GenoValidatorList* previousValidators;
  GenConvManager* previousManager;
};
