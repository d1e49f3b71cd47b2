#include "model/f0_tables.h"

#include "foundation/value/ext_value.h"
#include "model/model.h"
#include <cstddef>

// offsetof on a class with a base (or a polymorphic one) is conditionally
// supported; GCC and Clang give the expected offsets for these tables.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

#define PART_FIELD(member) static_cast<intptr_t>(offsetof(Part, member))
#define JOINT_FIELD(member) static_cast<intptr_t>(offsetof(Joint, member))
#define NEURO_FIELD(member) static_cast<intptr_t>(offsetof(Neuro, member))
#define MODEL_FIELD(member) static_cast<intptr_t>(offsetof(Model, member))
#define CONN_FIELD(member) static_cast<intptr_t>(offsetof(F0Connection, member))

namespace {
constexpr int32_t OPT = PARAM_NAMEOPTIONAL;

void getNeuroDetails(void* object, ExtValue* result) {
  result->setString(static_cast<Neuro*>(object)->getDetails());
}

int setNeuroDetails(void* object, const ExtValue* value) {
  static_cast<Neuro*>(object)->setDetails(value->getString());
  return PSET_CHANGED;
}
}  // namespace

const ParamEntry f0ModelTable[] = {
    {"Properties", 2, 2, "m", "Model", 0, nullptr, nullptr, nullptr},
    {"Visual", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"se", 0, OPT, "startenergy", "f", MODEL_FIELD(startenergy), nullptr, nullptr, nullptr},
    {"Vstyle", 1, 0, "vis_style", "s 0 0 ", MODEL_FIELD(vis_style), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

const ParamEntry f0PartTable[] = {
    {"Geometry", 3, 21, "p", "Part", 0, nullptr, nullptr, nullptr},
    {"Other properties", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Visual", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"x", 0, OPT, "position.x", "f", PART_FIELD(p.x), nullptr, nullptr, nullptr},
    {"y", 0, OPT, "position.y", "f", PART_FIELD(p.y), nullptr, nullptr, nullptr},
    {"z", 0, OPT, "position.z", "f", PART_FIELD(p.z), nullptr, nullptr, nullptr},
    {"sh", 0, 0, "shape", "d 0 3 0", PART_FIELD(shape), nullptr, nullptr, nullptr},
    {"s", 0, 0, "size", "f 0.1 10.0 1.0", PART_FIELD(size), nullptr, nullptr, nullptr},
    {"sx", 0, 0, "scale.x", "f 0.05 5.0 1.0", PART_FIELD(scale.x), nullptr, nullptr, nullptr},
    {"sy", 0, 0, "scale.y", "f 0.05 5.0 1.0", PART_FIELD(scale.y), nullptr, nullptr, nullptr},
    {"sz", 0, 0, "scale.z", "f 0.05 5.0 1.0", PART_FIELD(scale.z), nullptr, nullptr, nullptr},
    {"h", 1, 0, "hollow", "f 0 1 0", PART_FIELD(hollow), nullptr, nullptr, nullptr},
    {"dn", 1, 0, "density", "f 0.2 5.0 1.0", PART_FIELD(density), nullptr, nullptr, nullptr},
    {"fr", 1, 0, "friction", "f 0.0 4.0 0.4", PART_FIELD(friction), nullptr, nullptr, nullptr},
    {"ing", 1, 0, "ingestion", "f 0.0 1.0 0.25", PART_FIELD(ingest), nullptr, nullptr, nullptr},
    {"as", 1, 0, "assimilation", "f 0.0 1.0 0.25", PART_FIELD(assim), nullptr, nullptr, nullptr},
    {"rx", 0, 0, "rot.x", "f", PART_FIELD(rot.x), nullptr, nullptr, nullptr},
    {"ry", 0, OPT, "rot.y", "f", PART_FIELD(rot.y), nullptr, nullptr, nullptr},
    {"rz", 0, OPT, "rot.z", "f", PART_FIELD(rot.z), nullptr, nullptr, nullptr},
    {"i", 1, 0, "info", "s", PART_FIELD(info), nullptr, nullptr, nullptr},
    {"Vstyle", 2, 0, "vis_style", "s 0 0 part", PART_FIELD(vis_style), nullptr, nullptr, nullptr},
    {"vr", 2, 0, "red component", "f 0.0 1.0 0.5", PART_FIELD(vcolor.x), nullptr, nullptr, nullptr},
    {"vg", 2, OPT, "green component", "f 0.0 1.0 0.5", PART_FIELD(vcolor.y), nullptr, nullptr, nullptr},
    {"vb", 2, OPT, "blue component", "f 0.0 1.0 0.5", PART_FIELD(vcolor.z), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

const ParamEntry f0PartVolumeTable[] = {
    {"Geometry", 1, 1, "p", "Part", 0, nullptr, nullptr, nullptr},
    {"f", 0, 0, "volume", "f 0.83776 20.94395 4.18879", PART_FIELD(volume), nullptr, nullptr,
     "Recommended default and min,max range for solid-shape Parts created and modified by genetic "
     "operators which are responsible for setting sizex,y,z. Default is the volume of the solid sphere "
     "(ball) with default radius=1 (radius is the same as sizex,y,z). Minimum is 5x less, maximum is 5x "
     "more."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// The two Joint tables share every row but the delta ones.
#define JOINT_CONNECTION_ROWS                                                                          \
  {"p1", 0, OPT, "part1 ref#", "d -1 999999 -1", JOINT_FIELD(p1_refno), nullptr, nullptr, nullptr},   \
      {"p2", 0, OPT, "part2 ref#", "d -1 999999 -1", JOINT_FIELD(p2_refno), nullptr, nullptr, nullptr}
#define JOINT_DELTA_ROWS                                                                               \
  {"rx", 1, 0, "rotation.x", "f", JOINT_FIELD(rot.x), nullptr, nullptr, nullptr},                      \
      {"ry", 1, OPT, "rotation.y", "f", JOINT_FIELD(rot.y), nullptr, nullptr, nullptr},                \
      {"rz", 1, OPT, "rotation.z", "f", JOINT_FIELD(rot.z), nullptr, nullptr, nullptr},                \
      {"dx", 1, 0, "delta.x", "f -2 2 0", JOINT_FIELD(d.x), nullptr, nullptr, nullptr},                \
      {"dy", 1, OPT, "delta.y", "f -2 2 0", JOINT_FIELD(d.y), nullptr, nullptr, nullptr},              \
      {"dz", 1, OPT, "delta.z", "f -2 2 0", JOINT_FIELD(d.z), nullptr, nullptr, nullptr}
#define JOINT_OTHER_ROWS                                                                               \
  {"sh", 1, 0, "shape", "d 0 3 0", JOINT_FIELD(shape), nullptr, nullptr, nullptr},                     \
      {"hx", 1, 0, "hinge position.x", "f", JOINT_FIELD(hinge_pos.x), nullptr, nullptr, nullptr},      \
      {"hy", 1, OPT, "hinge position.y", "f", JOINT_FIELD(hinge_pos.y), nullptr, nullptr, nullptr},    \
      {"hz", 1, OPT, "hinge position.z", "f", JOINT_FIELD(hinge_pos.z), nullptr, nullptr, nullptr},    \
      {"hrx", 1, 0, "hinge rotation.x", "f", JOINT_FIELD(hinge_rot.x), nullptr, nullptr, nullptr},     \
      {"hry", 1, OPT, "hinge rotation.y", "f", JOINT_FIELD(hinge_rot.y), nullptr, nullptr, nullptr},   \
      {"hrz", 1, OPT, "hinge rotation.z", "f", JOINT_FIELD(hinge_rot.z), nullptr, nullptr, nullptr},   \
      {"hxn", 1, 0, "hinge x negative limit", "f -6.2832 0 -1.5708", JOINT_FIELD(hinge_limit_x[0]),    \
       nullptr, nullptr, nullptr},                                                                     \
      {"hxp", 1, OPT, "hinge x positive limit", "f 0 6.2832 1.5708", JOINT_FIELD(hinge_limit_x[1]),    \
       nullptr, nullptr, nullptr},                                                                     \
      {"hyn", 1, 0, "hinge y negative limit", "f -6.2832 0 -1.5708", JOINT_FIELD(hinge_limit_y[0]),    \
       nullptr, nullptr, nullptr},                                                                     \
      {"hyp", 1, OPT, "hinge y positive limit", "f 0 6.2832 1.5708", JOINT_FIELD(hinge_limit_y[1]),    \
       nullptr, nullptr, nullptr},                                                                     \
      {"stif", 2, 0, "stiffness", "f 0.0 1.0 1.0", JOINT_FIELD(stif), nullptr, nullptr, nullptr},      \
      {"rotstif", 2, 0, "rotation stiffness", "f 0.0 1.0 1.0", JOINT_FIELD(rotstif), nullptr, nullptr, \
       nullptr},                                                                                       \
      {"stam", 2, 0, "stamina", "f 0.0 1.0 0.25", JOINT_FIELD(stamina), nullptr, nullptr, nullptr},    \
      {"i", 2, 0, "info", "s", JOINT_FIELD(info), nullptr, nullptr, nullptr},                          \
      {"Vstyle", 3, 0, "vis_style", "s 0 0 joint", JOINT_FIELD(vis_style), nullptr, nullptr, nullptr}, \
      {"vr", 3, 0, "red component", "f 0.0 1.0 0.5", JOINT_FIELD(vcolor.x), nullptr, nullptr, nullptr}, \
      {"vg", 3, OPT, "green component", "f 0.0 1.0 0.5", JOINT_FIELD(vcolor.y), nullptr, nullptr,     \
       nullptr},                                                                                       \
      {"vb", 3, OPT, "blue component", "f 0.0 1.0 0.5", JOINT_FIELD(vcolor.z), nullptr, nullptr, nullptr}
#define JOINT_GROUP_ROWS                                                       \
  {"Geometry", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},          \
      {"Other properties", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr}, \
      {"Visual", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr}

const ParamEntry f0JointTable[] = {
    {"Connections", 4, 27, "j", "Joint", 0, nullptr, nullptr, nullptr},
    JOINT_GROUP_ROWS,
    JOINT_CONNECTION_ROWS,
    JOINT_DELTA_ROWS,
    JOINT_OTHER_ROWS,
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

const ParamEntry f0JointNoDeltaTable[] = {
    {"Connections", 4, 21, "j", "Joint", 0, nullptr, nullptr, nullptr},
    JOINT_GROUP_ROWS,
    JOINT_CONNECTION_ROWS,
    JOINT_OTHER_ROWS,
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

const ParamEntry f0NeuroTable[] = {
    {"Connections", 3, 5, "n", "Neuro", 0, nullptr, nullptr, nullptr},
    {"Other", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Visual", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"p", 0, 0, "part ref#", "d -1 999999 -1", NEURO_FIELD(part_refno), nullptr, nullptr, nullptr},
    {"j", 0, 0, "joint ref#", "d -1 999999 -1", NEURO_FIELD(joint_refno), nullptr, nullptr, nullptr},
    {"d", 1, 0, "details", "s", 0, getNeuroDetails, setNeuroDetails, nullptr},
    {"i", 1, 0, "info", "s", NEURO_FIELD(info), nullptr, nullptr, nullptr},
    {"Vstyle", 2, 0, "vis_style", "s 0 0 neuro", NEURO_FIELD(vis_style), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

const ParamEntry f0ConnectionTable[] = {
    {"Connection", 2, 4, "c", "Neuron connection", 0, nullptr, nullptr, nullptr},
    {"Other", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"n1", 0, OPT, "this neuro ref#", "d -1 999999 -1", CONN_FIELD(n1), nullptr, nullptr, nullptr},
    {"n2", 0, OPT, "connected neuro ref#", "d -1 999999 -1", CONN_FIELD(n2), nullptr, nullptr, nullptr},
    {"w", 0, OPT, "weight", "f -999999 999999 1.0", CONN_FIELD(w), nullptr, nullptr, nullptr},
    {"i", 1, 0, "info", "s", CONN_FIELD(i), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

const ParamEntry f0PartExtraTable[] = {
    {"Extra properties", 1, 8, "p", "Part", 0, nullptr, nullptr, nullptr},
    {"h", 0, 0, "hollow", "f 0 1 0", PART_FIELD(hollow), nullptr, nullptr, nullptr},
    {"dn", 0, 0, "density", "f 0.2 5.0 1.0", PART_FIELD(density), nullptr, nullptr, nullptr},
    {"fr", 0, 0, "friction", "f 0.0 4.0 0.4", PART_FIELD(friction), nullptr, nullptr, nullptr},
    {"ing", 0, 0, "ingestion", "f 0.0 1.0 0.25", PART_FIELD(ingest), nullptr, nullptr, nullptr},
    {"as", 0, 0, "assimilation", "f 0.0 1.0 0.25", PART_FIELD(assim), nullptr, nullptr, nullptr},
    {"vr", 0, 0, "red component", "f 0.0 1.0 0.5", PART_FIELD(vcolor.x), nullptr, nullptr, nullptr},
    {"vg", 0, OPT, "green component", "f 0.0 1.0 0.5", PART_FIELD(vcolor.y), nullptr, nullptr, nullptr},
    {"vb", 0, OPT, "blue component", "f 0.0 1.0 0.5", PART_FIELD(vcolor.z), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

const ParamEntry f0JointExtraTable[] = {
    {"Extra properties", 1, 5, "j", "Joint", 0, nullptr, nullptr, nullptr},
    {"stif", 0, 0, "stiffness", "f 0.0 1.0 1.0", JOINT_FIELD(stif), nullptr, nullptr, nullptr},
    {"rotstif", 0, 0, "rotation stiffness", "f 0.0 1.0 1.0", JOINT_FIELD(rotstif), nullptr, nullptr, nullptr},
    {"vr", 0, 0, "red component", "f 0.0 1.0 0.5", JOINT_FIELD(vcolor.x), nullptr, nullptr, nullptr},
    {"vg", 0, OPT, "green component", "f 0.0 1.0 0.5", JOINT_FIELD(vcolor.y), nullptr, nullptr, nullptr},
    {"vb", 0, OPT, "blue component", "f 0.0 1.0 0.5", JOINT_FIELD(vcolor.z), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

const ParamEntry f0NeuroExtraTable[] = {
    {"Extra properties", 1, 0, "n", "Neuro", 0, nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

#pragma GCC diagnostic pop

void initPartParam(Param& param, Part* part) { param.setup(f0PartTable, part); }

void initJointParam(Param& param, Joint* joint) {
  param.setup(joint && joint->isDelta() ? f0JointTable : f0JointNoDeltaTable, joint);
}

void initNeuroParam(Param& param, Neuro* neuro) { param.setup(f0NeuroTable, neuro); }

void initNeuroExtraParam(Param& param, Neuro* neuro) { param.setup(f0NeuroExtraTable, neuro); }

void initPartExtraParam(Param& param, Part* part) { param.setup(f0PartExtraTable, part); }

void initJointExtraParam(Param& param, Joint* joint) { param.setup(f0JointExtraTable, joint); }
