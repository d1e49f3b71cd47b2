// canvas/color_defs.h - ColorDefs, the display colours of the world, body and brain views, edited through the table "Colors".
//
// Each colour is packed 0xBBGGRR (red in the low byte). A copy has its own
// property interface, bound to the copy.
#pragma once

#include "foundation/param/param.h"
#include <cstdint>

struct ParamEntry;

// The colours alone, copied as plain values.
struct ColorValues {
  int32_t cdef_wback = 0, cdef_wenv = 0, cdef_wshad = 0;
  int32_t cdef_sback = 0, cdef_wmani = 0, cdef_wwat = 0, cdef_wfence = 0, cdef_wtele = 0;
  int32_t cdef_wneuro = 0, cdef_wmuscle = 0, cdef_wrecept = 0, cdef_ssel1 = 0, cdef_ssel2 = 0;
  int32_t cdef_nback = 0, cdef_nneu = 0, cdef_nlink = 0, cdef_nlab = 0, cdef_nsel = 0;
  int32_t cdef_wxcreat0 = 0, cdef_wxcreat = 0, cdef_wxfood0 = 0, cdef_wxfood = 0, cdef_wenergy = 0;
  int32_t cdef_sjfixed = 0, cdef_sjhinges = 0;
};

class ColorDefs : public ColorValues {
 public:
  ColorDefs();
  ColorDefs(const ColorDefs& other);
  ColorDefs& operator=(const ColorDefs& other);

  // Every colour of the table takes the default of its type.
  void setDefaults();
  static const ParamEntry* getParamTable();

  Param param;  // over "Colors", bound to this object
};

// The program's one table, shared by the displays that follow the user's
// colours (the network diagrams); the defaults until the program changes it.
ColorDefs& globalColorDefs();
