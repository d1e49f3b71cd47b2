// genetics/standard_converters.cpp - registerStandardConverters, the converters of all encodings in their order.
#include "genetics/standard_converters.h"

#include "genetics/f1/geno_conv_f10.h"
#include "genetics/f2/geno_conv_f20.h"
#include "genetics/f3/geno_conv_f32.h"
#include "genetics/f4/geno_conv_f40.h"
#include "genetics/f8/geno_conv_f81.h"
#include "genetics/f9/geno_conv_f90.h"
#include "genetics/fB/geno_conv_fbh.h"
#include "genetics/fF/geno_conv_ff0.h"
#include "genetics/fH/geno_conv_fh0.h"
#include "genetics/fL/geno_conv_fl0.h"
#include "genetics/fn/geno_conv_fn0.h"
#include "genetics/fS/geno_conv_fs0s.h"
#include "model/gen_conv_manager.h"

void registerStandardConverters(GenConvManager& manager) {
  // In the header's order; the encodings not built yet take their places as they come.
  manager.addConverter(new GenoConv_f10);
  manager.addConverter(new GenoConv_f20);
  manager.addConverter(new GenoConv_f32);
  manager.addConverter(new GenoConv_f40);
  manager.addConverter(new GenoConv_f81);
  manager.addConverter(new GenoConv_f90);
  manager.addConverter(new GenoConv_fF0);
  manager.addConverter(new GenoConv_fn0);
  manager.addConverter(new GenoConv_fBH);
  manager.addConverter(new GenoConv_fH0);
  manager.addConverter(new GenoConv_fL0);
  manager.addConverter(new GenoConv_fS0s);
}
