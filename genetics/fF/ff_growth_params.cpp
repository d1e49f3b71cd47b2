// genetics/fF/ff_growth_params.cpp - fF_GrowthParams, the ten numbers of a foraminifera (fF) genotype.
#include "genetics/fF/ff_growth_params.h"

#include "foundation/param/member_offset.h"
#include "foundation/param/load_options.h"
#include "foundation/param/param.h"
#include <cstddef>

namespace {

// Reads and writes the ten growth numbers of a shell through one property table, with no code for
// single fields. Names are optional in the text, so the row order fixes which value goes where.
// Each range string gives type, minimum, maximum and default: "d 1 15 6" is an integer from 1 to
// 15, 6 if not given. load and save lay a short-lived Param over the same table and record.
constexpr ParamEntry fFTable[] = {
    {"fF", 1, fF_GrowthParams::kFieldCount, "fF", nullptr, 0, nullptr, nullptr, nullptr},
    {"n", 0, PARAM_NAMEOPTIONAL, "number of chambers", "d 1 15 6", MEMBER_OFFSET(fF_GrowthParams, number_of_chambers), nullptr, nullptr,
     nullptr},
    {"rad0x", 0, PARAM_NAMEOPTIONAL, "radius0 x", "f 0.01 2.0 1.0", MEMBER_OFFSET(fF_GrowthParams, radius0x), nullptr, nullptr, nullptr},
    {"rad0y", 0, PARAM_NAMEOPTIONAL, "radius0 y", "f 0.01 2.0 1.0", MEMBER_OFFSET(fF_GrowthParams, radius0y), nullptr, nullptr, nullptr},
    {"rad0z", 0, PARAM_NAMEOPTIONAL, "radius0 z", "f 0.01 2.0 1.0", MEMBER_OFFSET(fF_GrowthParams, radius0z), nullptr, nullptr, nullptr},
    {"sx", 0, PARAM_NAMEOPTIONAL, "scale x", "f 1.0 1.1 1.05", MEMBER_OFFSET(fF_GrowthParams, scalex), nullptr, nullptr, nullptr},
    {"sy", 0, PARAM_NAMEOPTIONAL, "scale y", "f 1.0 1.1 1.05", MEMBER_OFFSET(fF_GrowthParams, scaley), nullptr, nullptr, nullptr},
    {"sz", 0, PARAM_NAMEOPTIONAL, "scale z", "f 1.0 1.1 1.05", MEMBER_OFFSET(fF_GrowthParams, scalez), nullptr, nullptr, nullptr},
    {"tr", 0, PARAM_NAMEOPTIONAL, "translation factor", "f -1 1 0", MEMBER_OFFSET(fF_GrowthParams, translation), nullptr, nullptr, nullptr},
    {"a1", 0, PARAM_NAMEOPTIONAL, "angle 1", "f -3.1415926 3.1415926 0", MEMBER_OFFSET(fF_GrowthParams, angle1), nullptr, nullptr, nullptr},
    {"a2", 0, PARAM_NAMEOPTIONAL, "angle 2", "f -3.1415926 3.1415926 0", MEMBER_OFFSET(fF_GrowthParams, angle2), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// kFieldCount stands in the first row and in load's final test, so a row added without raising it
// stops the build.
static_assert(paramFieldCountMatches(fFTable));

}  // namespace

const ParamEntry* fF_GrowthParams::getParamTable() { return fFTable; }

bool fF_GrowthParams::load(const char* text) {
  Param param(fFTable, this);
  // Fields that the text leaves out then hold defaults, not values from an earlier load.
  param.setDefaults();
  SString genes(text ? text : "");
  LoadOptions options;
  int set = param.loadFromString(1, genes, &options);
  // Too few values or text left unread give false, yet the record has been overwritten by then, so
  // a caller should not go on using it.
  return set == kFieldCount && options.offset >= genes.len();
}

SString fF_GrowthParams::save() {
  Param param(fFTable, this);
  SString text;
  param.saveSingleLine(text, nullptr, false, false);
  return text;
}
