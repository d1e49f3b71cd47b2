// canvas/color_defs.cpp - ColorDefs, the display colours and their table "Colors".
#include "canvas/color_defs.h"

#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"

namespace {

// Describes each colour once, as a table row that ties an id, a group, a label and a default to a
// member of ColorDefs. Every object shares the constant table but binds its own param to it, so
// defaults set through param land in that object. globalColorDefs() hands out one shared set. The
// id text is made from the member's name, so renaming a member also changes the property's id.
#define COLOR(id, group, name, deflt) \
  {#id, group, 0, name, "dc 0 16777215 " #deflt, MEMBER_OFFSET(ColorDefs, id), nullptr, nullptr, nullptr}

// Positions of the group rows below, counting "Colors" as 0; reordering those rows means changing
// these numbers.
constexpr int kWorld = 1, kBody = 2, kBrain = 3;

// The first row gives 4 groups and 25 properties: 8 world, 12 body and 5 brain colours. Defaults
// are packed decimals: 6684672 is 0x660000, blue 102, and 65535 is 0x00FFFF, red and green full.
constexpr ParamEntry colorsTable[] = {
    {"Colors", 4, 25, "Colors", "Colors of the world, body and brain displays", 0, nullptr, nullptr, nullptr},
    {"Colors: World", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Colors: Body", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Colors: Brain", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    COLOR(cdef_wback, kWorld, "Background", 9026516),
    COLOR(cdef_wenv, kWorld, "World", 0),
    COLOR(cdef_wwat, kWorld, "Water", 6684672),
    COLOR(cdef_wfence, kWorld, "Fence", 17527),
    COLOR(cdef_wtele, kWorld, "Teleport", 16776960),
    COLOR(cdef_wmani, kWorld, "Manipulator", 4465186),
    COLOR(cdef_wshad, kWorld, "Shadows", 3689558),
    COLOR(cdef_wenergy, kWorld, "Energy transfers", 65535),
    COLOR(cdef_sback, kBody, "Background", 12303291),
    COLOR(cdef_wxcreat, kBody, "Body (nominal)", 26112),
    COLOR(cdef_wxcreat0, kBody, "Body (no energy)", 2105376),
    COLOR(cdef_sjfixed, kBody, "Body (fixed joints)", 0),
    COLOR(cdef_sjhinges, kBody, "Body (hinge joints)", 255),
    COLOR(cdef_wxfood, kBody, "Food (nominal)", 255),
    COLOR(cdef_wxfood0, kBody, "Food (no energy)", 2105376),
    COLOR(cdef_wneuro, kBody, "Neurons", 16776960),
    COLOR(cdef_wmuscle, kBody, "Muscles", 255),
    COLOR(cdef_wrecept, kBody, "Receptors", 65280),
    COLOR(cdef_ssel1, kBody, "Selection #1", 16777215),
    COLOR(cdef_ssel2, kBody, "Selection #2", 0),
    COLOR(cdef_nback, kBrain, "Background", 14540253),
    COLOR(cdef_nneu, kBrain, "Neurons", 2236962),
    COLOR(cdef_nlink, kBrain, "Links", 4473924),
    COLOR(cdef_nsel, kBrain, "Selection", 16777215),
    COLOR(cdef_nlab, kBrain, "Labels", 0),
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(colorsTable));

#undef COLOR

}  // namespace

// The colours are all 0 until setDefaults() is called.
ColorDefs::ColorDefs() : param(colorsTable, this) {}

// Takes only the colours from other; param is built for this object, so that edits through it do
// not reach other's colours.
ColorDefs::ColorDefs(const ColorDefs& other) : ColorValues(other), param(colorsTable, this) {}

ColorDefs& ColorDefs::operator=(const ColorDefs& other) {
  // Leaves param alone, as it is already bound to this object.
  ColorValues::operator=(other);
  return *this;
}

void ColorDefs::setDefaults() { param.setDefaults(); }

const ParamEntry* ColorDefs::getParamTable() { return colorsTable; }

ColorDefs& globalColorDefs() {
  // Built on the first call only. Should the return copy defaults, the copy constructor binds
  // param to the lasting object.
  static ColorDefs colors = [] {
    ColorDefs defaults;
    defaults.setDefaults();
    return defaults;
  }();
  return colors;
}
