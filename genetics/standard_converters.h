// genetics/standard_converters.h - the standard set of genotype converters of all encodings.
#pragma once

class GenConvManager;

// Adds the converters of every encoding that is built in, in the fixed order
// that decides among converter chains of equal length: f1, f20, f32, f40,
// F8ToF1, f90, fF0, fn0, fBH, fH0, fL0, fS0s. All start enabled.
void registerStandardConverters(GenConvManager& manager);
