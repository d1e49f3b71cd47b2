// model/f0_tables.cpp - the property tables of the f0 lines (m:, p:, j:, n:, c:) and the element property views.
#include "model/f0_tables.h"

#include "foundation/param/member_offset.h"
#include "foundation/value/ext_value.h"
#include "model/model.h"
#include <cstddef>
#include <string_view>

namespace {
// Maps the properties of the f0 lines to members of Model, Part, Joint, Neuro and F0Connection,
// and binds a table to one object through Param. Each table has a header row, then titles for any
// further groups, then the fields, then a null row. Field rows reach their member by offset,
// except the Neuro details, which go through the two functions here. The extra tables copy rows
// out of the main ones at compile time, so a changed range or name carries over. The init
// functions at the end choose the table; the tables are constant and hold no object state.
void getNeuroDetails(void* object, ExtValue* result) {
  result->setString(static_cast<Neuro*>(object)->getDetails());
}

// The object must be the Neuro that the table was set up with, since the cast is unchecked.
// PSET_CHANGED is returned on every call, even when the new text equals the old one, because the
// two are not compared.
int setNeuroDetails(void* object, const ExtValue* value) {
  static_cast<Neuro*>(object)->setDetails(value->getString());
  return PSET_CHANGED;
}

// The extra-properties tables show fields of the main tables in one group:
// the row with this id, moved to group 0. An id that the table lacks stops
// the constant evaluation, so it does not compile.
template <std::size_t N>
constexpr ParamEntry extraRow(const ParamEntry (&table)[N], std::string_view id) {
  // The header doubles as the first group's title, so the group count is also the index of the
  // first field row: 3 for the Part table, where row 3 is "x". Starting there keeps a group title
  // from being taken for a field. The end row is left out because its null id cannot be compared
  // with a string_view.
  for (std::size_t r = table[0].group; r + 1 < N; r++)
    if (id == table[r].id) {
      // Works on a copy, so the main table keeps its own group number. The extra tables have a
      // single group, and "vr", in group 2 of the Part table, would otherwise point past it.
      ParamEntry row = table[r];
      row.group = 0;
      return row;
    }
  // Reached only when the loop finds nothing. A throw cannot be part of a constant expression, so
  // a misspelled id in an extra table is a compile error and never a missing row at run time.
  throw "no field with this id";
}
}  // namespace

// The header's two numbers are the group count and the field count. "Properties" is group 0 and
// "Visual" group 1, so "Vstyle" with group 1 is shown under "Visual".
constexpr ParamEntry f0ModelTable[] = {
    {"Properties", 2, 2, "m", "Model", 0, nullptr, nullptr, nullptr},
    {"Visual", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"se", 0, PARAM_NAMEOPTIONAL, "startenergy", "f", MEMBER_OFFSET(Model, startenergy), nullptr, nullptr, nullptr},
    {"Vstyle", 1, 0, "vis_style", "s 0 0 ", MEMBER_OFFSET(Model, vis_style), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Ties the header's field count to the rows that follow. A row added or removed without changing
// that number stops the build here; the same check stands after each table.
static_assert(paramFieldCountMatches(f0ModelTable));

// A field belongs to the group whose number it carries, not to the title nearest to it: "rx" to
// "rz" are geometry, group 0, although they follow rows of group 1. The numbers in a type string
// are minimum, maximum and default, so "f 0.05 5.0 1.0" allows a scale from 0.05 to 5 and starts
// at 1. The colour rows store red, green and blue in x, y and z of vcolor. The extra table below
// looks rows up by id, so renaming an id here means changing it there.
constexpr ParamEntry f0PartTable[] = {
    {"Geometry", 3, 21, "p", "Part", 0, nullptr, nullptr, nullptr},
    {"Other properties", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Visual", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"x", 0, PARAM_NAMEOPTIONAL, "position.x", "f", MEMBER_OFFSET(Part, p.x), nullptr, nullptr, nullptr},
    {"y", 0, PARAM_NAMEOPTIONAL, "position.y", "f", MEMBER_OFFSET(Part, p.y), nullptr, nullptr, nullptr},
    {"z", 0, PARAM_NAMEOPTIONAL, "position.z", "f", MEMBER_OFFSET(Part, p.z), nullptr, nullptr, nullptr},
    {"sh", 0, 0, "shape", "d 0 3 0", MEMBER_OFFSET(Part, shape), nullptr, nullptr, nullptr},
    {"s", 0, 0, "size", "f 0.1 10.0 1.0", MEMBER_OFFSET(Part, size), nullptr, nullptr, nullptr},
    {"sx", 0, 0, "scale.x", "f 0.05 5.0 1.0", MEMBER_OFFSET(Part, scale.x), nullptr, nullptr, nullptr},
    {"sy", 0, 0, "scale.y", "f 0.05 5.0 1.0", MEMBER_OFFSET(Part, scale.y), nullptr, nullptr, nullptr},
    {"sz", 0, 0, "scale.z", "f 0.05 5.0 1.0", MEMBER_OFFSET(Part, scale.z), nullptr, nullptr, nullptr},
    {"h", 1, 0, "hollow", "f 0 1 0", MEMBER_OFFSET(Part, hollow), nullptr, nullptr, nullptr},
    {"dn", 1, 0, "density", "f 0.2 5.0 1.0", MEMBER_OFFSET(Part, density), nullptr, nullptr, nullptr},
    {"fr", 1, 0, "friction", "f 0.0 4.0 0.4", MEMBER_OFFSET(Part, friction), nullptr, nullptr, nullptr},
    {"ing", 1, 0, "ingestion", "f 0.0 1.0 0.25", MEMBER_OFFSET(Part, ingest), nullptr, nullptr, nullptr},
    {"as", 1, 0, "assimilation", "f 0.0 1.0 0.25", MEMBER_OFFSET(Part, assim), nullptr, nullptr, nullptr},
    {"rx", 0, 0, "rot.x", "f", MEMBER_OFFSET(Part, rot.x), nullptr, nullptr, nullptr},
    {"ry", 0, PARAM_NAMEOPTIONAL, "rot.y", "f", MEMBER_OFFSET(Part, rot.y), nullptr, nullptr, nullptr},
    {"rz", 0, PARAM_NAMEOPTIONAL, "rot.z", "f", MEMBER_OFFSET(Part, rot.z), nullptr, nullptr, nullptr},
    {"i", 1, 0, "info", "s", MEMBER_OFFSET(Part, info), nullptr, nullptr, nullptr},
    {"Vstyle", 2, 0, "vis_style", "s 0 0 part", MEMBER_OFFSET(Part, vis_style), nullptr, nullptr, nullptr},
    {"vr", 2, 0, "red component", "f 0.0 1.0 0.5", MEMBER_OFFSET(Part, vcolor.x), nullptr, nullptr, nullptr},
    {"vg", 2, PARAM_NAMEOPTIONAL, "green component", "f 0.0 1.0 0.5", MEMBER_OFFSET(Part, vcolor.y), nullptr, nullptr,
     nullptr},
    {"vb", 2, PARAM_NAMEOPTIONAL, "blue component", "f 0.0 1.0 0.5", MEMBER_OFFSET(Part, vcolor.z), nullptr, nullptr,
     nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f0PartTable));

// Kept apart from f0PartTable, so volume is not among the fields that initPartParam or
// initPartExtraParam offer. The default is 4/3 * pi * 1^3 = 4.18879; a fifth of it is 0.83776 and
// five times it is 20.94395.
constexpr ParamEntry f0PartVolumeTable[] = {
    {"Geometry", 1, 1, "p", "Part", 0, nullptr, nullptr, nullptr},
    {"f", 0, 0, "volume", "f 0.83776 20.94395 4.18879", MEMBER_OFFSET(Part, volume), nullptr, nullptr,
     "Recommended default and min,max range for solid-shape Parts created and modified by genetic "
     "operators which are responsible for setting sizex,y,z. Default is the volume of the solid sphere "
     "(ball) with default radius=1 (radius is the same as sizex,y,z). Minimum is 5x less, maximum is 5x "
     "more."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f0PartVolumeTable));

// The two Joint tables share every row but the delta ones.
#define JOINT_CONNECTION_ROWS                                                                                          \
    {"p1", 0, PARAM_NAMEOPTIONAL, "part1 ref#", "d -1 999999 -1", MEMBER_OFFSET(Joint, p1_refno), nullptr, nullptr,    \
     nullptr},                                                                                                         \
    {"p2", 0, PARAM_NAMEOPTIONAL, "part2 ref#", "d -1 999999 -1", MEMBER_OFFSET(Joint, p2_refno), nullptr, nullptr,    \
     nullptr}
// Present only in the table for delta Joints. The six rows give the rotation and the offset, each
// offset component limited to -2..2. The list ends without a comma, as do the other row macros, so
// the table that uses it supplies the separator.
#define JOINT_DELTA_ROWS                                                                                               \
    {"rx", 1, 0, "rotation.x", "f", MEMBER_OFFSET(Joint, rot.x), nullptr, nullptr, nullptr},                           \
    {"ry", 1, PARAM_NAMEOPTIONAL, "rotation.y", "f", MEMBER_OFFSET(Joint, rot.y), nullptr, nullptr, nullptr},          \
    {"rz", 1, PARAM_NAMEOPTIONAL, "rotation.z", "f", MEMBER_OFFSET(Joint, rot.z), nullptr, nullptr, nullptr},          \
    {"dx", 1, 0, "delta.x", "f -2 2 0", MEMBER_OFFSET(Joint, d.x), nullptr, nullptr, nullptr},                         \
    {"dy", 1, PARAM_NAMEOPTIONAL, "delta.y", "f -2 2 0", MEMBER_OFFSET(Joint, d.y), nullptr, nullptr, nullptr},        \
    {"dz", 1, PARAM_NAMEOPTIONAL, "delta.z", "f -2 2 0", MEMBER_OFFSET(Joint, d.z), nullptr, nullptr, nullptr}
// Each hinge axis has a negative limit in element 0 and a positive one in element 1 of its array.
// The ranges meet at 0, so the negative limit cannot exceed the positive one while both stay in
// range. The defaults of -1.5708 and 1.5708 allow a quarter turn to each side. Only x and y have
// limits. A row added here lands in both Joint tables, so both header counts must grow by one.
#define JOINT_OTHER_ROWS                                                                                               \
    {"sh", 1, 0, "shape", "d 0 3 0", MEMBER_OFFSET(Joint, shape), nullptr, nullptr, nullptr},                          \
    {"hx", 1, 0, "hinge position.x", "f", MEMBER_OFFSET(Joint, hinge_pos.x), nullptr, nullptr, nullptr},               \
    {"hy", 1, PARAM_NAMEOPTIONAL, "hinge position.y", "f", MEMBER_OFFSET(Joint, hinge_pos.y), nullptr, nullptr,        \
     nullptr},                                                                                                         \
    {"hz", 1, PARAM_NAMEOPTIONAL, "hinge position.z", "f", MEMBER_OFFSET(Joint, hinge_pos.z), nullptr, nullptr,        \
     nullptr},                                                                                                         \
    {"hrx", 1, 0, "hinge rotation.x", "f", MEMBER_OFFSET(Joint, hinge_rot.x), nullptr, nullptr, nullptr},              \
    {"hry", 1, PARAM_NAMEOPTIONAL, "hinge rotation.y", "f", MEMBER_OFFSET(Joint, hinge_rot.y), nullptr, nullptr,       \
     nullptr},                                                                                                         \
    {"hrz", 1, PARAM_NAMEOPTIONAL, "hinge rotation.z", "f", MEMBER_OFFSET(Joint, hinge_rot.z), nullptr, nullptr,       \
     nullptr},                                                                                                         \
    {"hxn", 1, 0, "hinge x negative limit", "f -6.2832 0 -1.5708", MEMBER_OFFSET(Joint, hinge_limit_x[0]), nullptr,    \
     nullptr, nullptr},                                                                                                \
    {"hxp", 1, PARAM_NAMEOPTIONAL, "hinge x positive limit", "f 0 6.2832 1.5708",                                      \
     MEMBER_OFFSET(Joint, hinge_limit_x[1]), nullptr, nullptr, nullptr},                                               \
    {"hyn", 1, 0, "hinge y negative limit", "f -6.2832 0 -1.5708", MEMBER_OFFSET(Joint, hinge_limit_y[0]), nullptr,    \
     nullptr, nullptr},                                                                                                \
    {"hyp", 1, PARAM_NAMEOPTIONAL, "hinge y positive limit", "f 0 6.2832 1.5708",                                      \
     MEMBER_OFFSET(Joint, hinge_limit_y[1]), nullptr, nullptr, nullptr},                                               \
    {"stif", 2, 0, "stiffness", "f 0.0 1.0 1.0", MEMBER_OFFSET(Joint, stif), nullptr, nullptr, nullptr},               \
    {"rotstif", 2, 0, "rotation stiffness", "f 0.0 1.0 1.0", MEMBER_OFFSET(Joint, rotstif), nullptr, nullptr,          \
     nullptr},                                                                                                         \
    {"stam", 2, 0, "stamina", "f 0.0 1.0 0.25", MEMBER_OFFSET(Joint, stamina), nullptr, nullptr, nullptr},             \
    {"i", 2, 0, "info", "s", MEMBER_OFFSET(Joint, info), nullptr, nullptr, nullptr},                                   \
    {"Vstyle", 3, 0, "vis_style", "s 0 0 joint", MEMBER_OFFSET(Joint, vis_style), nullptr, nullptr, nullptr},          \
    {"vr", 3, 0, "red component", "f 0.0 1.0 0.5", MEMBER_OFFSET(Joint, vcolor.x), nullptr, nullptr, nullptr},         \
    {"vg", 3, PARAM_NAMEOPTIONAL, "green component", "f 0.0 1.0 0.5", MEMBER_OFFSET(Joint, vcolor.y), nullptr,         \
     nullptr, nullptr},                                                                                                \
    {"vb", 3, PARAM_NAMEOPTIONAL, "blue component", "f 0.0 1.0 0.5", MEMBER_OFFSET(Joint, vcolor.z), nullptr,          \
     nullptr, nullptr}
// Titles of groups 1 to 3. Group 0, "Connections", is named by the header itself, which is why the
// headers say 4 groups while only three titles stand here.
#define JOINT_GROUP_ROWS                                                                                               \
  {"Geometry", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},                                                  \
      {"Other properties", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},                                      \
      {"Visual", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr}

// The count of 27 is 2 connection rows, 6 delta rows and 19 others.
constexpr ParamEntry f0JointTable[] = {
    {"Connections", 4, 27, "j", "Joint", 0, nullptr, nullptr, nullptr},
    JOINT_GROUP_ROWS,
    JOINT_CONNECTION_ROWS,
    JOINT_DELTA_ROWS,
    JOINT_OTHER_ROWS,
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f0JointTable));

// Without the 6 delta rows the count is 21. The remaining rows come from the same macros, so they
// stay equal in both tables, but a field's index after "p2" differs: "sh" is field 8 in the full
// table and field 2 here, counting from 0. An index taken from one table must not be used with the
// other.
constexpr ParamEntry f0JointNoDeltaTable[] = {
    {"Connections", 4, 21, "j", "Joint", 0, nullptr, nullptr, nullptr},
    JOINT_GROUP_ROWS,
    JOINT_CONNECTION_ROWS,
    JOINT_OTHER_ROWS,
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f0JointNoDeltaTable));

// "d" has no member offset, and its 0 is only a filler: the value is read and written through
// getNeuroDetails and setNeuroDetails. Both reference numbers default to -1, which lies outside
// the range of valid indexes, so a Neuro starts attached to neither a Part nor a Joint.
constexpr ParamEntry f0NeuroTable[] = {
    {"Connections", 3, 5, "n", "Neuro", 0, nullptr, nullptr, nullptr},
    {"Other", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Visual", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"p", 0, 0, "part ref#", "d -1 999999 -1", MEMBER_OFFSET(Neuro, part_refno), nullptr, nullptr, nullptr},
    {"j", 0, 0, "joint ref#", "d -1 999999 -1", MEMBER_OFFSET(Neuro, joint_refno), nullptr, nullptr, nullptr},
    {"d", 1, 0, "details", "s", 0, getNeuroDetails, setNeuroDetails, nullptr},
    {"i", 1, 0, "info", "s", MEMBER_OFFSET(Neuro, info), nullptr, nullptr, nullptr},
    {"Vstyle", 2, 0, "vis_style", "s 0 0 neuro", MEMBER_OFFSET(Neuro, vis_style), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f0NeuroTable));

// The offsets are those of F0Connection and not of Neuro, so this table must be set up with an
// F0Connection object. Both ends default to -1, no Neuro, and the weight to 1.
constexpr ParamEntry f0ConnectionTable[] = {
    {"Connection", 2, 4, "c", "Neuron connection", 0, nullptr, nullptr, nullptr},
    {"Other", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"n1", 0, PARAM_NAMEOPTIONAL, "this neuro ref#", "d -1 999999 -1", MEMBER_OFFSET(F0Connection, n1), nullptr,
     nullptr, nullptr},
    {"n2", 0, PARAM_NAMEOPTIONAL, "connected neuro ref#", "d -1 999999 -1", MEMBER_OFFSET(F0Connection, n2), nullptr,
     nullptr, nullptr},
    {"w", 0, PARAM_NAMEOPTIONAL, "weight", "f -999999 999999 1.0", MEMBER_OFFSET(F0Connection, w), nullptr, nullptr,
     nullptr},
    {"i", 1, 0, "info", "s", MEMBER_OFFSET(F0Connection, i), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f0ConnectionTable));

// extraRow can read f0PartTable here only because that table is constexpr and defined above. The
// header count is still written by hand and must follow the number of extraRow lines.
constexpr ParamEntry f0PartExtraTable[] = {
    {"Extra properties", 1, 8, "p", "Part", 0, nullptr, nullptr, nullptr},
    extraRow(f0PartTable, "h"),
    extraRow(f0PartTable, "dn"),
    extraRow(f0PartTable, "fr"),
    extraRow(f0PartTable, "ing"),
    extraRow(f0PartTable, "as"),
    extraRow(f0PartTable, "vr"),
    extraRow(f0PartTable, "vg"),
    extraRow(f0PartTable, "vb"),
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f0PartExtraTable));

// The rows are taken from the delta table, but all five come from JOINT_OTHER_ROWS, which both
// Joint tables include, so this view suits either kind of Joint.
constexpr ParamEntry f0JointExtraTable[] = {
    {"Extra properties", 1, 5, "j", "Joint", 0, nullptr, nullptr, nullptr},
    extraRow(f0JointTable, "stif"),
    extraRow(f0JointTable, "rotstif"),
    extraRow(f0JointTable, "vr"),
    extraRow(f0JointTable, "vg"),
    extraRow(f0JointTable, "vb"),
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f0JointExtraTable));

// A Neuro has no extra fields, yet the table exists with its header and end row, so callers can
// treat Neuros like Parts and Joints and find zero fields.
constexpr ParamEntry f0NeuroExtraTable[] = {
    {"Extra properties", 1, 0, "n", "Neuro", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f0NeuroExtraTable));

void initPartParam(Param& param, Part* part) { param.setup(f0PartTable, part); }

// The table is chosen once, at the time of the call. If the Joint later changes between delta and
// not delta, param keeps the old set of fields until this is called again.
void initJointParam(Param& param, Joint* joint) {
  // A null joint is not dereferenced and gets the table without delta rows. The two arrays differ
  // in length, 32 and 26 rows, and decay to pointers so that one expression can yield either.
  param.setup(joint && joint->isDelta() ? f0JointTable : f0JointNoDeltaTable, joint);
}

void initNeuroParam(Param& param, Neuro* neuro) { param.setup(f0NeuroTable, neuro); }

void initNeuroExtraParam(Param& param, Neuro* neuro) { param.setup(f0NeuroExtraTable, neuro); }

void initPartExtraParam(Param& param, Part* part) { param.setup(f0PartExtraTable, part); }

// Needs no choice by kind of Joint, unlike initJointParam, because the extra table has no delta
// rows.
void initJointExtraParam(Param& param, Joint* joint) { param.setup(f0JointExtraTable, joint); }
