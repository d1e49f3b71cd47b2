#include "genetics/standard_converters.h"

#include "genetics/f1/geno_conv_f1.h"
#include "genetics/fS/geno_conv_fs0s.h"
#include "model/gen_conv_manager.h"

void registerStandardConverters(GenConvManager& manager) {
  // The other encodings take their places after f1 as they are built.
  manager.addConverter(new GenoConv_f1);
  manager.addConverter(new GenoConv_fS0s);
}
