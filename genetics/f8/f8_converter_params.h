// genetics/f8/f8_converter_params.h - f8_ConverterParams, the settings that every f8 -> f1 converter shares.
//
// One object, alive while at least one GenoConv_f81 lives: the first
// converter creates it (with the table's defaults), the last one destroys it.
// It is in no settings list; code changes it through param. The count and the
// object are guarded, since every simulator thread builds its own converters.
#pragma once

#include "foundation/param/param.h"
#include <cstdint>

class f8_ConverterParams {
 public:
  // The shared object; null when no converter lives. Valid as long as the
  // caller holds a converter.
  static f8_ConverterParams* shared();
  // The maximal f1 length now in force (the default when no converter lives).
  static int currentMaxLength();

  int32_t maxLength = 0;  // f8conv_maxlen: characters an f1 result may have
  Param param;

 private:
  friend class GenoConv_f81;
  f8_ConverterParams();
  static void addUser();
  static void removeUser();
};
