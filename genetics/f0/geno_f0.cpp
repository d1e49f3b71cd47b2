// genetics/f0/geno_f0.cpp - Geno_f0: the f0 settings, mutation methods and Joint repair.
#include "genetics/f0/geno_f0.h"

#include "foundation/param/member_offset.h"
#include "model/neuro_class.h"
#include <cstddef>

namespace {
constexpr const char* kAssimilationHelp =
    "The interpretation and influence of this property must be implemented by the experiment definition";

constexpr ParamEntry f0GeneticsTable[] = {
    {"Genetics: f0", 5, 24, "Geno_f0", nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0: Parts", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0: Joints", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0: Neurons", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0: Connections", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"f0_nodel_tag", 0, 0, "Respect the 'delete inhibit' tag", "d 0 1 1", MEMBER_OFFSET(Geno_f0, f0_nodel_tag), nullptr,
     nullptr,
     "Elements can be tagged in their 'i' field with i=\"mi=d\".\n"
     "Mutations will not delete such elements.\n"
     "The combination i=\"mi=dm\" is allowed."},
    {"f0_nomod_tag", 0, 0, "Respect the 'modify inhibit' tag", "d 0 1 1", MEMBER_OFFSET(Geno_f0, f0_nomod_tag), nullptr,
     nullptr,
     "Elements can be tagged in their 'i' field with i=\"mi=m\".\n"
     "Mutations will not modify properties of such elements.\n"
     "The combination i=\"mi=md\" is allowed."},
    {"f0_p_new", 1, 0, "New part", "f 0 100 5", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_ADD_PART]), nullptr, nullptr,
     nullptr},
    {"f0_p_del", 1, 0, "Delete part", "f 0 100 5", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_DEL_PART]), nullptr,
     nullptr, nullptr},
    {"f0_p_swp", 1, 0, "Swap parts", "f 0 100 10", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_SWAP_PARTS]), nullptr,
     nullptr, nullptr},
    {"f0_p_pos", 1, 0, "Position", "f 0 100 10", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_PART_POSITION]), nullptr,
     nullptr, nullptr},
    {"f0_p_den", 1, 0, "Density", "f 0 100 0", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_PART_DENSITY]), nullptr,
     nullptr, "Density only has an influence under water"},
    {"f0_p_frc", 1, 0, "Friction", "f 0 100 10", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_PART_FRICTION]), nullptr,
     nullptr, nullptr},
    {"f0_p_ing", 1, 0, "Ingestion", "f 0 100 10", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_PART_INGESTION]), nullptr,
     nullptr, nullptr},
    {"f0_p_asm", 1, 0, "Assimilation", "f 0 100 0", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_PART_ASSIMILATION]),
     nullptr, nullptr, kAssimilationHelp},
    {"f0_j_new", 2, 0, "New joint", "f 0 100 5", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_ADD_JOINT]), nullptr, nullptr,
     nullptr},
    {"f0_j_del", 2, 0, "Delete joint", "f 0 100 5", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_DEL_JOINT]), nullptr,
     nullptr, nullptr},
    {"f0_j_stm", 2, 0, "Stamina", "f 0 100 0", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_JOINT_STAMINA]), nullptr,
     nullptr, kAssimilationHelp},
    {"f0_j_stf", 2, 0, "Stiffness", "f 0 100 10", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_JOINT_STIFFNESS]), nullptr,
     nullptr, nullptr},
    {"f0_j_rsf", 2, 0, "Rotational stiffness", "f 0 100 10",
     MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_JOINT_ROTSTIFFNESS]), nullptr, nullptr, nullptr},
    {"f0_j_vred", 2, 0, "Visual: red", "f 0 100 0", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_JOINT_RED]), nullptr,
     nullptr, nullptr},
    {"f0_j_vgrn", 2, 0, "Visual: green", "f 0 100 0", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_JOINT_GREEN]), nullptr,
     nullptr, nullptr},
    {"f0_j_vblu", 2, 0, "Visual: blue", "f 0 100 0", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_JOINT_BLUE]), nullptr,
     nullptr, nullptr},
    {"f0_n_new", 3, 0, "New neuron", "f 0 100 5", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_ADD_NEURO]), nullptr,
     nullptr, nullptr},
    {"f0_n_del", 3, 0, "Delete neuron", "f 0 100 5", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_DEL_NEURO]), nullptr,
     nullptr, nullptr},
    {"f0_n_prp", 3, 0, "Change properties", "f 0 100 10", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_NEURO_PROPERTY]),
     nullptr, nullptr, nullptr},
    {"f0_c_new", 4, 0, "New connection", "f 0 100 5", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_ADD_CONNECTION]),
     nullptr, nullptr, nullptr},
    {"f0_c_del", 4, 0, "Delete connection", "f 0 100 5", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_DEL_CONNECTION]),
     nullptr, nullptr, nullptr},
    {"f0_c_wei", 4, 0, "Change weight", "f 0 100 10", MEMBER_OFFSET(Geno_f0, probs[Geno_f0::F0_CONNECTION_WEIGHT]),
     nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f0GeneticsTable));

// ORDER: Geno_f0::Method
const char* const kMethodNames[Geno_f0::F0_MUTATION_COUNT] = {
    "added Part",
    "removed Part",
    "swapped Part",
    "changed Part position",
    "changed Part density",
    "changed Part friction",
    "changed Part ingestion",
    "changed Part assimilation",
    "added Joint",
    "removed Joint",
    "changed Joint stamina",
    "changed Joint stiffness",
    "changed Joint rotational stiffness",
    "changed Joint visual: red",
    "changed Joint visual: green",
    "changed Joint visual: blue",
    "added Neuron",
    "removed Neuron",
    "changed Neuron property",
    "added neural connection",
    "removed neural connection",
    "changed neural connection weight",
};

static_assert(Geno_f0::F0_ADD_PART == 0, "an empty Model gets method 0");

const Geno_f0Family::Family kFamily{"0", Model::SHAPETYPE_BALL_AND_STICK, &Geno_f0::fixLongJoints,
                                       "p:\np:1\nj:0,1"};
}  // namespace

Geno_f0::Geno_f0() : Geno_f0Family(kFamily, kMethodNames, F0_MUTATION_COUNT) {
  par.setup(f0GeneticsTable, this);
  par.setDefaults();
}

// --- Mutation ---

bool Geno_f0::movesParts(int method) const {
  switch (method) {
    case F0_ADD_PART:
    case F0_DEL_PART:
    case F0_SWAP_PARTS:
    case F0_PART_POSITION:
    case F0_ADD_JOINT:
    case F0_DEL_JOINT:
      return true;
    default:
      return false;
  }
}

bool Geno_f0::runMethod(Model& m, int method, int& change) {
  change = 1;  // the property changes
  const f0_MutationContext ctx = context();
  switch (method) {
    case F0_ADD_PART: return addPart(m, change);
    case F0_DEL_PART: return f0DeletePart(m, ctx, change);
    case F0_SWAP_PARTS: return f0SwapParts(m, ctx, change);
    case F0_PART_POSITION: return movePart(m, change);
    case F0_PART_DENSITY: return f0MutatePartField(m, ctx, [](Part& p) -> double& { return p.density; });
    case F0_PART_FRICTION: return f0MutatePartField(m, ctx, [](Part& p) -> double& { return p.friction; });
    case F0_PART_INGESTION: return f0MutatePartField(m, ctx, [](Part& p) -> double& { return p.ingest; });
    case F0_PART_ASSIMILATION: return f0MutatePartField(m, ctx, [](Part& p) -> double& { return p.assim; });
    case F0_ADD_JOINT: return addJoint(m, change);
    case F0_DEL_JOINT: return f0DeleteJoint(m, ctx, change);
    case F0_JOINT_STAMINA: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.stamina; });
    case F0_JOINT_STIFFNESS: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.stif; });
    case F0_JOINT_ROTSTIFFNESS: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.rotstif; });
    case F0_JOINT_RED: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.vcolor.x; });
    case F0_JOINT_GREEN: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.vcolor.y; });
    case F0_JOINT_BLUE: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.vcolor.z; });
    case F0_ADD_NEURO:
      return f0AddNeuro(m, ctx, Model::SHAPETYPE_BALL_AND_STICK, probs[F0_ADD_CONNECTION] > 0, change);
    case F0_DEL_NEURO: return f0DeleteNeuro(m, ctx, change);
    case F0_NEURO_PROPERTY: return f0MutateNeuroProperty(m, ctx);
    case F0_ADD_CONNECTION: return m.getNeuroCount() > 0 && addRandomConnection(m, nullptr);
    case F0_DEL_CONNECTION: return f0DeleteConnection(m, ctx);
    case F0_CONNECTION_WEIGHT: return f0MutateConnectionWeight(m, ctx);
    default: return false;
  }
}

bool Geno_f0::addPart(Model& m, int& change) {
  Part* partner = m.getPartCount() > 0 ? m.getPart(randomIndex(m.getPartCount())) : nullptr;
  Part* p = m.addPart(new Part(Part::SHAPE_BALL_AND_STICK));
  change = change_weights.part;
  if (!partner) return true;
  p->p = partner->p;
  movePartRandomly(p, Model::getMinimalJoint().d.x, Model::getMaximalJoint().d.x);
  Joint* j = m.addJoint(new Joint());
  j->shape = Joint::SHAPE_STICK;
  j->attachToParts(p, partner);
  j->p1_refno = m.findPart(p);
  j->p2_refno = m.findPart(partner);
  change += change_weights.joint;
  return true;
}

bool Geno_f0::movePart(Model& m, int& change) {
  m.resetJointDeltas();
  int index = f0RandomCandidate(m, context(), true, F0_KIND_PART);
  if (index < 0) return false;
  movePartRandomly(m.getPart(index), 0.05, 0.5 * Model::getMaximalJoint().d.x);
  change = 3;
  return true;
}

// --- Repair ---

void Geno_f0::fixLongJoints(Model& m) {
  const double allowed = Model::getMaximalJoint().d.x;
  int limit = m.getPartCount() / 3 + 1;
  int shortened = 0;
  while (shortened < limit) {
    Joint* longest = nullptr;
    double longestDistance = 0;
    for (int i = 0; i < m.getJointCount(); i++) {
      Joint* j = m.getJoint(i);
      if (!j->part1 || !j->part2) continue;
      double distance = j->part1->p.distanceTo(j->part2->p);
      // distance > 0 as well: the scale below divides by it.
      if (distance > allowed && distance > 0 && (!longest || distance > longestDistance)) {
        longest = j;
        longestDistance = distance;
      }
    }
    if (!longest) break;
    SListTempl<Joint*> at1, at2;
    int joints1 = m.findJoints(at1, longest->part1), joints2 = m.findJoints(at2, longest->part2);
    Part* moving = joints1 < joints2 ? longest->part1 : longest->part2;
    Part* anchor = moving == longest->part1 ? longest->part2 : longest->part1;
    moving->p = anchor->p + (moving->p - anchor->p) * (0.9999 * allowed / longestDistance);
    shortened++;
  }
  if (shortened > 0) m.resetJointDeltas();
}
