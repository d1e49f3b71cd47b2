// fuzz/genetics/geno_convert_fuzz.cpp - any genotype converted to f0 by the standard converters, then built and checked as a Model.
#include "fuzz/fuzz_support.h"
#include "genetics/model_geno_validator.h"
#include "genetics/standard_converters.h"
#include "model/gen_conv_manager.h"
#include "model/geno.h"
#include "model/model.h"

namespace {

struct StandardGenetics {
  StandardGenetics() {
    registerStandardConverters(converters);
    validators.push(&ModelGenoValidator::global());
    Geno::setThreadConvManager(&converters);
    Geno::setThreadValidators(&validators);
  }
  GenConvManager converters;
  GenoValidatorList validators;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static StandardGenetics genetics;
  (void)ready;
  (void)genetics;
  Geno geno(fuzzText(data, size, 8192));
  geno.isValid();
  MultiMap map;
  Geno converted = geno.getConverted(SString("0"), &map, true);
  if (converted.getFormat() == SString("0")) {
    Model model(converted, Model::SHAPETYPE_UNKNOWN, true, true);
    if (model.isValid()) model.getGeno();
  }
  return 0;
}
