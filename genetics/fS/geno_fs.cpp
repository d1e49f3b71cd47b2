// genetics/fS/geno_fs.cpp - Geno_fS: the fS settings, check, repair, mutation dispatch and colouring.
#include "genetics/fS/geno_fs.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "genetics/fS/fs_exception.h"
#include "genetics/fS/fs_tables.h"
#include "genetics/fS/fs_tree.h"
#include <cstddef>
#include <cstring>

namespace {

// Publishes the fS settings as a parameter table and runs checking, mutation and colouring on
// genotype text. Checking and mutation parse the text into a tree of their own, and a mutation
// writes it back only once the chosen change has succeeded. The weights lie in one array indexed
// by Geno_fS::Mutation, so the table, the weighted draw and the switch in runMutation depend on
// the same numbering. An fS_Exception is logged as a warning and turned into a return code.
#define FS_FIELD(member) static_cast<intptr_t>(offsetof(Geno_fS::Settings, member))
// Offset of one element of the weights array: with 8-byte doubles, kind 2 lies 16 bytes past its
// start.
#define FS_WEIGHT(kind) static_cast<intptr_t>(offsetof(Geno_fS::Settings, weights) + (kind) * sizeof(double))

// ORDER: Geno_fS::Mutation
const ParamEntry fSSettingsTable[] = {
    {"Genetics: fS", 1, 19, "Genetics: fS", nullptr, 0, nullptr, nullptr, nullptr},
    {"fS_mut_add_part", 0, 0, "Add part", "f 0 100 10", FS_WEIGHT(Geno_fS::ADD_PART), nullptr, nullptr,
     "mutation: probability of adding a part"},
    {"fS_mut_rem_part", 0, 0, "Remove part", "f 0 100 10", FS_WEIGHT(Geno_fS::REMOVE_PART), nullptr, nullptr,
     "mutation: probability of deleting a part"},
    {"fS_mut_mod_part", 0, 0, "Modify part", "f 0 100 10", FS_WEIGHT(Geno_fS::CHANGE_PART_TYPE), nullptr,
     nullptr, "mutation: probability of changing the part type"},
    {"fS_mut_change_joint", 0, 0, "Change joint", "f 0 100 10", FS_WEIGHT(Geno_fS::CHANGE_JOINT), nullptr,
     nullptr, "mutation: probability of changing a joint"},
    {"fS_mut_add_param", 0, 0, "Add param", "f 0 100 10", FS_WEIGHT(Geno_fS::ADD_PARAM), nullptr, nullptr,
     "mutation: probability of adding a parameter"},
    {"fS_mut_rem_param", 0, 0, "Remove param", "f 0 100 10", FS_WEIGHT(Geno_fS::REMOVE_PARAM), nullptr,
     nullptr, "mutation: probability of removing a parameter"},
    {"fS_mut_mod_param", 0, 0, "Modify param", "f 0 100 10", FS_WEIGHT(Geno_fS::CHANGE_PARAM), nullptr,
     nullptr, "mutation: probability of modifying a parameter"},
    {"fS_mut_mod_mod", 0, 0, "Modify modifier", "f 0 100 10", FS_WEIGHT(Geno_fS::CHANGE_MODIFIER), nullptr,
     nullptr, "mutation: probability of modifying a modifier"},
    {"fS_mut_add_neuro", 0, 0, "Add neuron", "f 0 100 10", FS_WEIGHT(Geno_fS::ADD_NEURON), nullptr, nullptr,
     "mutation: probability of adding a neuron"},
    {"fS_mut_rem_neuro", 0, 0, "Remove neuron", "f 0 100 10", FS_WEIGHT(Geno_fS::REMOVE_NEURON), nullptr,
     nullptr, "mutation: probability of removing a neuron"},
    {"fS_mut_mod_neuro_conn", 0, 0, "Modify neuron connection", "f 0 100 10",
     FS_WEIGHT(Geno_fS::CHANGE_NEURON_CONNECTION), nullptr, nullptr,
     "mutation: probability of changing a neuron connection"},
    {"fS_mut_add_neuro_conn", 0, 0, "Add neuron connection", "f 0 100 10",
     FS_WEIGHT(Geno_fS::ADD_NEURON_CONNECTION), nullptr, nullptr,
     "mutation: probability of adding a neuron connection"},
    {"fS_mut_rem_neuro_conn", 0, 0, "Remove neuron connection", "f 0 100 10",
     FS_WEIGHT(Geno_fS::REMOVE_NEURON_CONNECTION), nullptr, nullptr,
     "mutation: probability of removing a neuron connection"},
    {"fS_mut_mod_neuro_params", 0, 0, "Modify neuron params", "f 0 100 10",
     FS_WEIGHT(Geno_fS::CHANGE_NEURON_PARAMS), nullptr, nullptr,
     "mutation: probability of changing a neuron param"},
    {"fS_circle_section", 0, 0, "Ensure circle section", "d 0 1 1", FS_FIELD(circleSection), nullptr, nullptr,
     "Ensure that ellipsoids and cylinders have circle cross-section"},
    {"fS_use_elli", 0, 0, "Use ellipsoids in mutations", "d 0 1 1", FS_FIELD(useEllipsoids), nullptr, nullptr,
     "Use ellipsoids in mutations"},
    {"fS_use_cub", 0, 0, "Use cuboids in mutations", "d 0 1 1", FS_FIELD(useCuboids), nullptr, nullptr,
     "Use cuboids in mutations"},
    {"fS_use_cyl", 0, 0, "Use cylinders in mutations", "d 0 1 1", FS_FIELD(useCylinders), nullptr, nullptr,
     "Use cylinders in mutations"},
    {"fS_mut_add_part_strong", 0, 0, "Strong add part mutation", "d 0 1 1", FS_FIELD(strongAddPart), nullptr,
     nullptr, "Add part mutation will produce more parametrized parts"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

#undef FS_FIELD
#undef FS_WEIGHT

}  // namespace

Geno_fS::Geno_fS() {
  supported_format = "S";
  // The table's offsets are relative to Geno_fS::Settings, so the target has to be an object of
  // exactly that type. Defaults can be set only once table and target are known.
  par.setup(fSSettingsTable, &settings);
  par.setDefaults();
}

// Returns 0 for a valid genotype, else a position counted from 1. Null is read as empty text,
// which has no colon, so the exception carries position 0 and the result is 1.
int Geno_fS::checkValidity(const char* geno, const char* /*genoname*/) {
  try {
    fS_Tree tree(SString(geno ? geno : ""));
    // Reached only when the text parses; the result is already counted from 1, so it is returned
    // unchanged.
    int invalid = tree.checkValidityOfPartSizes();
    if (invalid) logPrintf("GenoOper_fS", "checkValidity", LOG_WARN, "Invalid part scale");
    return invalid;
  } catch (const fS_Exception& e) {
    logPrintf("GenoOper_fS", "checkValidity", LOG_WARN, "%s", e.what());
    // The added 1 keeps a fault at position 0, such as missing genotype parameters, distinct from
    // the 0 that means valid.
    return e.position + 1;
  }
}

// On failure geno keeps its text. method stays -1 when parsing fails, but a kind that was drawn
// and then failed is still reported in it.
int Geno_fS::mutate(char*& geno, float& /*chg*/, int& method) {
  method = -1;
  try {
    fS_Tree tree(SString(geno ? geno : ""));
    // Empty when all three switches are off; only adding a part and changing a part type receive
    // this list.
    std::vector<int> types;
    if (settings.useEllipsoids) types.push_back(Part::SHAPE_ELLIPSOID);
    if (settings.useCuboids) types.push_back(Part::SHAPE_CUBOID);
    if (settings.useCylinders) types.push_back(Part::SHAPE_CYLINDER);
    method = pickWeightedIndex(settings.weights, Geno_fS::Settings::kMutationCount);
    // The sign is tested first, so a draw that picked nothing never reaches the switch. Whatever a
    // failed operator did to the tree is dropped with it.
    if (method < 0 || !runMutation(method, tree, types)) return GENOPER_OPFAIL;
    // The text is written anew from the tree, so genotype parameters that were missing or empty in
    // the input come back with their values filled in.
    replaceText(geno, tree.toString().c_str());
    return GENOPER_OK;
  } catch (const fS_Exception& e) {
    logPrintf("GenoOper_fS", "mutate", LOG_WARN, "%s", e.what());
    return GENOPER_OPFAIL;
  }
}

// Passes the drawn index to its operator and returns that operator's result. A new kind needs a
// case here, a weight at the same index and a table entry; without the case it falls to default
// and mutate reports failure.
bool Geno_fS::runMutation(int kind, fS_Tree& tree, const std::vector<int>& types) {
  switch (kind) {
    case ADD_PART:
      return addPart(tree, types, true);
    case REMOVE_PART:
      return removePart(tree);
    case CHANGE_PART_TYPE:
      return changePartType(tree, types);
    case CHANGE_JOINT:
      return changeJoint(tree);
    case ADD_PARAM:
      return addParam(tree);
    case REMOVE_PARAM:
      return removeParam(tree);
    case CHANGE_PARAM:
      return changeParam(tree);
    case CHANGE_MODIFIER:
      return changeModifier(tree);
    case ADD_NEURON:
      return addNeuron(tree);
    case REMOVE_NEURON:
      return removeNeuron(tree);
    case CHANGE_NEURON_CONNECTION:
      return changeNeuronConnection(tree);
    case ADD_NEURON_CONNECTION:
      return addNeuronConnection(tree);
    case REMOVE_NEURON_CONNECTION:
      return removeNeuronConnection(tree);
    case CHANGE_NEURON_PARAMS:
      return changeNeuronParams(tree);
    default:
      return false;
  }
}

// Judges one character by itself, without parsing, so it also works on text that is not a valid
// genotype. A digit looks the same in the genotype parameters, a neuron block or a parameter
// block, and 0 means no special style.
uint32_t Geno_fS::style(const char* geno, int pos) {
  // Looks at no more than pos + 1 characters instead of measuring the whole text. For "1:E", pos 2
  // gives length 3 and passes, while pos 3 also gives 3 and returns 0. This also keeps the
  // terminator out of the strchr calls below, which would find it in any string.
  if (!geno || pos < 0 || strnlen(geno, (size_t)pos + 1) <= (size_t)pos) return 0;
  char c = geno[pos];
  // Case decides: 'C' is a part letter, 'c' a joint sign.
  if (fS_partCode(c)) return genStyleRGB(0, 0, 200) | GENSTYLE_BOLD;
  if (std::strchr(fS_jointSigns, c)) return genStyleRGB(0, 200, 200) | GENSTYLE_BOLD;
  // Matches capitals only; the lowercase signs i, f and s, which are also parameter keys, end up
  // with 0.
  if (std::strchr(fS_modifierSigns, c)) return genStyleRGB(0, 200, 0);
  if ((c >= '0' && c <= '9') || c == '.') return genStyleRGB(200, 0, 0);
  if (std::strchr("()_;[],=", c)) return GENSTYLE_BOLD;
  return 0;
}
