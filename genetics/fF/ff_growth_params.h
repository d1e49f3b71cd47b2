// genetics/fF/ff_growth_params.h - fF_GrowthParams, the ten numbers of a foraminifera (fF) genotype.
//
// The genotype text is the single-line form of the property table "fF": the
// values in field order, separated by commas, each with or without its id
// ("n=4"). Reading starts from the defaults and clamps every value into its
// range (with the range warning).
#pragma once

#include "foundation/param/param_entry.h"
#include "foundation/text/sstring.h"
#include <cstdint>

struct fF_GrowthParams {
  static constexpr int kFieldCount = 10;

  // Set by load; zero until then.
  int32_t number_of_chambers = 0;                   // n, 1 to 15
  double radius0x = 0, radius0y = 0, radius0z = 0;  // first chamber's radii
  double scalex = 0, scaley = 0, scalez = 0;        // growth of the radii from chamber to chamber
  double translation = 0;                           // step from the aperture, a share of the radius
  double angle1 = 0, angle2 = 0;                    // turn of the growth direction, radians

  // Defaults, then the text. True when it gave exactly kFieldCount values and
  // holds a single line (nothing after the first line feed).
  bool load(const char* text);
  // The values in field order, without ids, separated by ", ".
  SString save();

  // The table "fF"; a Param over it takes a record of this type as its object.
  static const ParamEntry* getParamTable();
};
