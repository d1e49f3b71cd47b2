// genetics/f0/f0_mutation_kinds.h - f0MutationKinds, the one list of mutation kinds from which f0 and f0s take theirs.
//
// A row is one kind of mutation: its settings row in each encoding that has
// it (the id, null where the encoding lacks the kind; group, name, type with
// the default weight, help), the name GenMan reports for it and whether the
// encoding's repair runs after it. An encoding's mutation methods are the rows
// with an id for it, in row order. That order numbers its methods (the method
// of mutate, mutation_method_names), lays out its weights and its settings
// rows, and decides which method a random draw picks: a new row goes where it
// keeps the order of both encodings.
#pragma once

#include "foundation/param/param_entry.h"
#include <array>
#include <cstddef>
#include <cstdint>

enum f0_MutationKind {
  F0_ADD_PART,
  F0_DEL_PART,
  F0_SWAP_PARTS,
  F0_PART_POSITION,
  F0_PART_ROTATION,
  F0_PART_SCALE,
  F0_PART_DENSITY,
  F0_PART_FRICTION,
  F0_PART_INGESTION,
  F0_PART_ASSIMILATION,
  F0_ADD_JOINT,
  F0_DEL_JOINT,
  F0_JOINT_STAMINA,
  F0_JOINT_STIFFNESS,
  F0_JOINT_ROTSTIFFNESS,
  F0_JOINT_RED,
  F0_JOINT_GREEN,
  F0_JOINT_BLUE,
  F0_ADD_NEURO,
  F0_DEL_NEURO,
  F0_NEURO_PROPERTY,
  F0_ADD_CONNECTION,
  F0_DEL_CONNECTION,
  F0_CONNECTION_WEIGHT,
  F0_MUTATION_KIND_COUNT
};

enum f0_Encoding { F0_ENCODING_F0, F0_ENCODING_F0S };

struct f0_MutationKindRow {
  f0_MutationKind kind;
  const char* ids[2];      // the settings id in f0 and in f0s, by f0_Encoding; null: no such method there
  int32_t group;           // settings group: 1 Parts, 2 Joints, 3 Neurons, 4 Connections
  const char* name;
  const char* type;        // "f 0 100 <default weight>"
  const char* help;
  const char* methodName;  // as GenMan reports it
  bool movesParts;         // the encoding's repair runs after it
};

// Help texts that rows of both settings tables share.
inline constexpr const char* kF0AssimilationHelp =
    "The interpretation and influence of this property must be implemented by the experiment definition";
inline constexpr const char* kF0DeleteInhibitHelp =
    "Elements can be tagged in their 'i' field with i=\"mi=d\".\n"
    "Mutations will not delete such elements.\n"
    "The combination i=\"mi=dm\" is allowed.";
inline constexpr const char* kF0ModifyInhibitHelp =
    "Elements can be tagged in their 'i' field with i=\"mi=m\".\n"
    "Mutations will not modify properties of such elements.\n"
    "The combination i=\"mi=md\" is allowed.";

// ORDER: f0_MutationKind
inline constexpr f0_MutationKindRow f0MutationKinds[F0_MUTATION_KIND_COUNT] = {
    {F0_ADD_PART, {"f0_p_new", "f0s_p_new"}, 1, "New part", "f 0 100 5", nullptr, "added Part", true},
    {F0_DEL_PART, {"f0_p_del", "f0s_p_del"}, 1, "Delete part", "f 0 100 5", nullptr, "removed Part", true},
    {F0_SWAP_PARTS, {"f0_p_swp", "f0s_p_swp"}, 1, "Swap parts", "f 0 100 10", nullptr, "swapped Part", true},
    {F0_PART_POSITION, {"f0_p_pos", "f0s_p_pos"}, 1, "Position", "f 0 100 10", nullptr, "changed Part position",
     true},
    {F0_PART_ROTATION, {nullptr, "f0s_p_rot"}, 1, "Rotation", "f 0 100 10", nullptr, "changed Part rotation", true},
    {F0_PART_SCALE, {nullptr, "f0s_p_scale"}, 1, "Size (precisely, \"scale\")", "f 0 100 10", nullptr,
     "changed Part scale", true},
    {F0_PART_DENSITY, {"f0_p_den", nullptr}, 1, "Density", "f 0 100 0", "Density only has an influence under water",
     "changed Part density", false},
    {F0_PART_FRICTION, {"f0_p_frc", "f0s_p_frc"}, 1, "Friction", "f 0 100 10", nullptr, "changed Part friction",
     false},
    {F0_PART_INGESTION, {"f0_p_ing", "f0s_p_ing"}, 1, "Ingestion", "f 0 100 10", nullptr, "changed Part ingestion",
     false},
    {F0_PART_ASSIMILATION, {"f0_p_asm", "f0s_p_asm"}, 1, "Assimilation", "f 0 100 0", kF0AssimilationHelp,
     "changed Part assimilation", false},
    {F0_ADD_JOINT, {"f0_j_new", "f0s_j_new"}, 2, "New joint", "f 0 100 5", nullptr, "added Joint", true},
    {F0_DEL_JOINT, {"f0_j_del", "f0s_j_del"}, 2, "Delete joint", "f 0 100 5", nullptr, "removed Joint", true},
    {F0_JOINT_STAMINA, {"f0_j_stm", "f0s_j_stm"}, 2, "Stamina", "f 0 100 0", kF0AssimilationHelp,
     "changed Joint stamina", false},
    {F0_JOINT_STIFFNESS, {"f0_j_stf", nullptr}, 2, "Stiffness", "f 0 100 10", nullptr, "changed Joint stiffness",
     false},
    {F0_JOINT_ROTSTIFFNESS, {"f0_j_rsf", nullptr}, 2, "Rotational stiffness", "f 0 100 10", nullptr,
     "changed Joint rotational stiffness", false},
    {F0_JOINT_RED, {"f0_j_vred", "f0s_j_vred"}, 2, "Visual: red", "f 0 100 0", nullptr, "changed Joint visual: red",
     false},
    {F0_JOINT_GREEN, {"f0_j_vgrn", "f0s_j_vgrn"}, 2, "Visual: green", "f 0 100 0", nullptr,
     "changed Joint visual: green", false},
    {F0_JOINT_BLUE, {"f0_j_vblu", "f0s_j_vblu"}, 2, "Visual: blue", "f 0 100 0", nullptr,
     "changed Joint visual: blue", false},
    {F0_ADD_NEURO, {"f0_n_new", "f0s_n_new"}, 3, "New neuron", "f 0 100 5", nullptr, "added Neuron", false},
    {F0_DEL_NEURO, {"f0_n_del", "f0s_n_del"}, 3, "Delete neuron", "f 0 100 5", nullptr, "removed Neuron", false},
    {F0_NEURO_PROPERTY, {"f0_n_prp", "f0s_n_prp"}, 3, "Change properties", "f 0 100 10", nullptr,
     "changed Neuron property", false},
    {F0_ADD_CONNECTION, {"f0_c_new", "f0s_c_new"}, 4, "New connection", "f 0 100 5", nullptr,
     "added neural connection", false},
    {F0_DEL_CONNECTION, {"f0_c_del", "f0s_c_del"}, 4, "Delete connection", "f 0 100 5", nullptr,
     "removed neural connection", false},
    {F0_CONNECTION_WEIGHT, {"f0_c_wei", "f0s_c_wei"}, 4, "Change weight", "f 0 100 10", nullptr,
     "changed neural connection weight", false},
};

constexpr bool f0MutationKindsInOrder() {
  for (int k = 0; k < F0_MUTATION_KIND_COUNT; k++)
    if (f0MutationKinds[k].kind != k) return false;
  return true;
}
static_assert(f0MutationKindsInOrder(), "ORDER: f0_MutationKind");
// An empty Model always gets method 0, which must add a Part in both encodings.
static_assert(f0MutationKinds[0].kind == F0_ADD_PART && f0MutationKinds[0].ids[F0_ENCODING_F0] &&
              f0MutationKinds[0].ids[F0_ENCODING_F0S]);

// How many mutation methods the encoding has.
constexpr int f0MethodCount(f0_Encoding encoding) {
  int count = 0;
  for (const f0_MutationKindRow& row : f0MutationKinds)
    if (row.ids[encoding]) count++;
  return count;
}

// The encoding's settings table: the rows it leads with (its header, the group
// rows and its own settings), then one row per method whose weight lies at
// probsOffset + method * sizeof(double), then the end marker.
template <f0_Encoding E, std::size_t Lead>
constexpr std::array<ParamEntry, Lead + f0MethodCount(E) + 1> f0SettingsTable(const ParamEntry (&lead)[Lead],
                                                                              intptr_t probsOffset) {
  std::array<ParamEntry, Lead + f0MethodCount(E) + 1> table{};
  std::size_t r = 0;
  for (const ParamEntry& entry : lead) table[r++] = entry;
  intptr_t method = 0;
  for (const f0_MutationKindRow& row : f0MutationKinds) {
    if (!row.ids[E]) continue;
    table[r++] = {row.ids[E], row.group, 0, row.name, row.type,
                  probsOffset + method++ * static_cast<intptr_t>(sizeof(double)), nullptr, nullptr, row.help};
  }
  table[r] = {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr};
  return table;
}
