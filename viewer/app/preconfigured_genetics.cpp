// viewer/app/preconfigured_genetics.cpp - PreconfiguredGenetics: the standard converters, the genetics' own validator and the model check.
#include "viewer/app/preconfigured_genetics.h"

#include "foundation/log/log.h"
#include "genetics/standard_converters.h"
#include "model/geno.h"
#include "model/neuro_class_library.h"

PreconfiguredGenetics::PreconfiguredGenetics() {
  registerStandardConverters(converters);
  if (Geno::setThreadConvManager(&converters))
    logPrintf("PreconfiguredGenetics", "init", LOG_WARN, "Geno converters already configured");
  if (Geno::setThreadValidators(&validators))
    logPrintf("PreconfiguredGenetics", "init", LOG_WARN, "Geno validators already configured");
  // What the viewer's genotypes may grow: no "|", "@" or "M".
  static const char* const genActive[] = {"N", "G", "Gpart", "T", "S", "*", nullptr};
  NeuroClassLibrary& library = NeuroClassLibrary::current();
  library.resetActiveFlags();
  library.setGenActive(genActive);
  validators.push(&genman);
  validators.push(&modelValidator);
}

PreconfiguredGenetics::~PreconfiguredGenetics() {
  Geno::setThreadValidators(nullptr);
  Geno::setThreadConvManager(nullptr);
}
