// genetics/f0/geno_f0s.cpp - Geno_f0s: the f0s settings, mutation methods and distance repair.
#include "genetics/f0/geno_f0s.h"

#include "foundation/math/random_generator.h"
#include "foundation/param/member_offset.h"
#include "genetics/part_distance.h"
#include "model/geometry_utils.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {
constexpr const char* kAssimilationHelp =
    "The interpretation and influence of this property must be implemented by the experiment definition";

constexpr ParamEntry f0sGeneticsTable[] = {
    {"Genetics: f0s", 5, 27, "Geno_f0s", nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0s: Parts", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0s: Joints", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0s: Neurons", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0s: Connections", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"f0s_nodel_tag", 0, 0, "Respect the 'delete inhibit' tag", "d 0 1 1", MEMBER_OFFSET(Geno_f0s, f0s_nodel_tag),
     nullptr, nullptr,
     "Elements can be tagged in their 'i' field with i=\"mi=d\".\n"
     "Mutations will not delete such elements.\n"
     "The combination i=\"mi=dm\" is allowed."},
    {"f0s_nomod_tag", 0, 0, "Respect the 'modify inhibit' tag", "d 0 1 1", MEMBER_OFFSET(Geno_f0s, f0s_nomod_tag),
     nullptr, nullptr,
     "Elements can be tagged in their 'i' field with i=\"mi=m\".\n"
     "Mutations will not modify properties of such elements.\n"
     "The combination i=\"mi=md\" is allowed."},
    {"f0s_circle_section", 1, 0, "Ensure circle section", "d 0 1 1", MEMBER_OFFSET(Geno_f0s, f0s_circle_section),
     nullptr, nullptr, "Ensure that ellipsoids and cylinders have circle cross-section"},
    {"f0s_use_elli", 1, 0, "Use ellipsoids in mutations", "d 0 1 1", MEMBER_OFFSET(Geno_f0s, f0s_use_elli), nullptr,
     nullptr, "Use ellipsoids in mutations"},
    {"f0s_use_cub", 1, 0, "Use cuboids in mutations", "d 0 1 1", MEMBER_OFFSET(Geno_f0s, f0s_use_cub), nullptr, nullptr,
     "Use cuboids in mutations"},
    {"f0s_use_cyl", 1, 0, "Use cylinders in mutations", "d 0 1 1", MEMBER_OFFSET(Geno_f0s, f0s_use_cyl), nullptr,
     nullptr, "Use cylinders in mutations"},
    {"f0s_p_new", 1, 0, "New part", "f 0 100 5", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_ADD_PART]), nullptr,
     nullptr, nullptr},
    {"f0s_p_del", 1, 0, "Delete part", "f 0 100 5", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_DEL_PART]), nullptr,
     nullptr, nullptr},
    {"f0s_p_swp", 1, 0, "Swap parts", "f 0 100 10", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_SWAP_PARTS]), nullptr,
     nullptr, nullptr},
    {"f0s_p_pos", 1, 0, "Position", "f 0 100 10", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_PART_POSITION]), nullptr,
     nullptr, nullptr},
    {"f0s_p_rot", 1, 0, "Rotation", "f 0 100 10", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_PART_ROTATION]), nullptr,
     nullptr, nullptr},
    {"f0s_p_scale", 1, 0, "Size (precisely, \"scale\")", "f 0 100 10",
     MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_PART_SCALE]), nullptr, nullptr, nullptr},
    {"f0s_p_frc", 1, 0, "Friction", "f 0 100 10", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_PART_FRICTION]), nullptr,
     nullptr, nullptr},
    {"f0s_p_ing", 1, 0, "Ingestion", "f 0 100 10", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_PART_INGESTION]),
     nullptr, nullptr, nullptr},
    {"f0s_p_asm", 1, 0, "Assimilation", "f 0 100 0", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_PART_ASSIMILATION]),
     nullptr, nullptr, kAssimilationHelp},
    {"f0s_j_new", 2, 0, "New joint", "f 0 100 5", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_ADD_JOINT]), nullptr,
     nullptr, nullptr},
    {"f0s_j_del", 2, 0, "Delete joint", "f 0 100 5", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_DEL_JOINT]), nullptr,
     nullptr, nullptr},
    {"f0s_j_stm", 2, 0, "Stamina", "f 0 100 0", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_JOINT_STAMINA]), nullptr,
     nullptr, kAssimilationHelp},
    {"f0s_j_vred", 2, 0, "Visual: red", "f 0 100 0", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_JOINT_RED]), nullptr,
     nullptr, nullptr},
    {"f0s_j_vgrn", 2, 0, "Visual: green", "f 0 100 0", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_JOINT_GREEN]),
     nullptr, nullptr, nullptr},
    {"f0s_j_vblu", 2, 0, "Visual: blue", "f 0 100 0", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_JOINT_BLUE]), nullptr,
     nullptr, nullptr},
    {"f0s_n_new", 3, 0, "New neuron", "f 0 100 5", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_ADD_NEURO]), nullptr,
     nullptr, nullptr},
    {"f0s_n_del", 3, 0, "Delete neuron", "f 0 100 5", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_DEL_NEURO]), nullptr,
     nullptr, nullptr},
    {"f0s_n_prp", 3, 0, "Change properties", "f 0 100 10", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_NEURO_PROPERTY]),
     nullptr, nullptr, nullptr},
    {"f0s_c_new", 4, 0, "New connection", "f 0 100 5", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_ADD_CONNECTION]),
     nullptr, nullptr, nullptr},
    {"f0s_c_del", 4, 0, "Delete connection", "f 0 100 5", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_DEL_CONNECTION]),
     nullptr, nullptr, nullptr},
    {"f0s_c_wei", 4, 0, "Change weight", "f 0 100 10", MEMBER_OFFSET(Geno_f0s, probs[Geno_f0s::F0S_CONNECTION_WEIGHT]),
     nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f0sGeneticsTable));

// ORDER: Geno_f0s::Method
const char* const kMethodNames[Geno_f0s::F0S_MUTATION_COUNT] = {
    "added Part",
    "removed Part",
    "swapped Part",
    "changed Part position",
    "changed Part rotation",
    "changed Part scale",
    "changed Part friction",
    "changed Part ingestion",
    "changed Part assimilation",
    "added Joint",
    "removed Joint",
    "changed Joint stamina",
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

static_assert(Geno_f0s::F0S_ADD_PART == 0, "an empty Model gets method 0");

const Geno_f0Family::Family kFamily{"0s", Model::SHAPETYPE_SOLIDS, &Geno_f0s::fixPartDistances, "p:sh=1"};

// Joint shapes of new Joints: fixed, hinge x, hinge xy.
const int kJointShapes[] = {Joint::SHAPE_FIXED, Joint::SHAPE_HINGE_X, Joint::SHAPE_HINGE_XY};

constexpr double kTouchTolerance = 0.05;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

Geno_f0s::Geno_f0s() : Geno_f0Family(kFamily, kMethodNames, F0S_MUTATION_COUNT) {
  par.setup(f0sGeneticsTable, this);
  par.setDefaults();
}

// --- Mutation ---

bool Geno_f0s::movesParts(int method) const {
  switch (method) {
    case F0S_ADD_PART:
    case F0S_DEL_PART:
    case F0S_SWAP_PARTS:
    case F0S_PART_POSITION:
    case F0S_PART_ROTATION:
    case F0S_PART_SCALE:
    case F0S_ADD_JOINT:
    case F0S_DEL_JOINT:
      return true;
    default:
      return false;
  }
}

int Geno_f0s::newJointShape() { return kJointShapes[randomIndex(3)]; }

bool Geno_f0s::runMethod(Model& m, int method, int& change) {
  const f0_MutationContext ctx = context();
  change = 1;  // the property changes
  switch (method) {
    case F0S_ADD_PART: return addPart(m, change);
    case F0S_DEL_PART: return f0DeletePart(m, ctx, change);
    case F0S_SWAP_PARTS: return f0SwapParts(m, ctx, change);
    case F0S_PART_POSITION: change = 3; return movePart(m);
    case F0S_PART_ROTATION: change = 3; return rotatePart(m);
    case F0S_PART_SCALE: change = 3; return scalePart(m);
    case F0S_PART_FRICTION: return f0MutatePartField(m, ctx, [](Part& p) -> double& { return p.friction; });
    case F0S_PART_INGESTION: return f0MutatePartField(m, ctx, [](Part& p) -> double& { return p.ingest; });
    case F0S_PART_ASSIMILATION: return f0MutatePartField(m, ctx, [](Part& p) -> double& { return p.assim; });
    case F0S_ADD_JOINT: return addJoint(m, change);
    case F0S_DEL_JOINT: return f0DeleteJoint(m, ctx, change);
    case F0S_JOINT_STAMINA: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.stamina; });
    case F0S_JOINT_RED: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.vcolor.x; });
    case F0S_JOINT_GREEN: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.vcolor.y; });
    case F0S_JOINT_BLUE: return f0MutateJointField(m, ctx, [](Joint& j) -> double& { return j.vcolor.z; });
    case F0S_ADD_NEURO:
      return f0AddNeuro(m, ctx, Model::SHAPETYPE_SOLIDS, probs[F0S_ADD_CONNECTION] > 0, change);
    case F0S_DEL_NEURO: return f0DeleteNeuro(m, ctx, change);
    case F0S_NEURO_PROPERTY: return f0MutateNeuroProperty(m, ctx);
    case F0S_ADD_CONNECTION: return m.getNeuroCount() > 0 && addRandomConnection(m, nullptr);
    case F0S_DEL_CONNECTION: return f0DeleteConnection(m, ctx);
    case F0S_CONNECTION_WEIGHT: return f0MutateConnectionWeight(m, ctx);
    default: return false;
  }
}

bool Geno_f0s::addPart(Model& m, int& change) {
  std::vector<int> partShapes;
  if (f0s_use_elli) partShapes.push_back(Part::SHAPE_ELLIPSOID);
  if (f0s_use_cub) partShapes.push_back(Part::SHAPE_CUBOID);
  if (f0s_use_cyl) partShapes.push_back(Part::SHAPE_CYLINDER);
  if (partShapes.empty()) partShapes.push_back(Part::SHAPE_CUBOID);
  int partner = m.getPartCount() > 0 ? randomIndex(m.getPartCount()) : -1;
  int shape = partShapes[(size_t)randomIndex((int)partShapes.size())];
  Part* p = m.addPart(new Part(shape));
  RandomGenerator& random = getRandomGenerator();
  Pt3D angles;
  angles.z = random.randomUniform(0, kTwoPi);
  angles.y = random.randomUniform(0, kTwoPi);
  angles.x = random.randomUniform(0, kTwoPi);
  p->setRot(angles);
  change = change_weights.part;
  if (partner < 0) return true;
  p->p = m.getPart(partner)->p;
  movePartRandomly(p, 0.1, 2.0);
  Joint* j = m.addJoint(new Joint());
  j->p1_refno = m.findPart(p);
  j->p2_refno = partner;
  j->attachToParts(j->p1_refno, j->p2_refno);
  j->shape = newJointShape();
  change += change_weights.joint;
  return true;
}

bool Geno_f0s::movePart(Model& m) {
  m.resetJointDeltas();
  int index = f0RandomCandidate(m, context(), true, F0_KIND_PART);
  if (index < 0) return false;
  movePartRandomly(m.getPart(index), 0.1, 2.0);
  return true;
}

bool Geno_f0s::rotatePart(Model& m) {
  m.resetJointDeltas();
  int index = f0RandomCandidate(m, context(), true, F0_KIND_PART);
  if (index < 0) return false;
  Part* p = m.getPart(index);
  const double deviation = 1.2566370614359172;  // 2 pi / 5
  Pt3D angles = p->rot;
  angles.z = mutateValueGaussian('f', false, angles.z, deviation);
  angles.y = mutateValueGaussian('f', false, angles.y, deviation);
  angles.x = mutateValueGaussian('f', false, angles.x, deviation);
  p->setRot(angles);
  return true;
}

bool Geno_f0s::scalePart(Model& m) {
  int index = f0RandomCandidate(m, context(), true, F0_KIND_PART);
  if (index < 0) return false;
  Part* p = m.getPart(index);
  Pt3D& s = p->scale;
  RandomGenerator& random = getRandomGenerator();
  s.x *= random.randomUniform(0.8, 1.25);
  s.y *= random.randomUniform(0.8, 1.25);
  s.z *= random.randomUniform(0.8, 1.25);
  if (f0s_circle_section) {
    if (p->shape == Part::SHAPE_ELLIPSOID) {
      s = Pt3D((s.x + s.y + s.z) / 3);
    } else if (p->shape == Part::SHAPE_CYLINDER) {
      s.y = s.z = (s.y + s.z) / 2;
    }
  }
  const Part& lo = Model::getMinimalPart();
  const Part& hi = Model::getMaximalPart();
  s.x = std::clamp(s.x, lo.scale.x, hi.scale.x);
  s.y = std::clamp(s.y, lo.scale.y, hi.scale.y);
  s.z = std::clamp(s.z, lo.scale.z, hi.scale.z);
  // A uniform correction keeps the proportions (and a circular section) but may
  // take a component out of its range again.
  double volume = GeometryUtils::calculateSolidVolume(*p);
  if (volume > hi.volume)
    s *= std::cbrt(hi.volume / volume);
  else if (volume > 0 && volume < lo.volume)
    s *= std::cbrt(lo.volume / volume);
  return true;
}

// --- Repair ---

double Geno_f0s::getTouchingDistance(const Part& a, const Part& b) {
  Part first(a), second(b);  // the estimation moves the Parts it is given
  return estimatePartDistance(first, second, kTouchTolerance, 10);
}

void Geno_f0s::fixPartDistances(Model& m) {
  bool moved = false;
  for (int pass = 0; pass < 2; pass++)
    for (int i = 0; i < m.getPartCount(); i++)
      for (int k = i + 1; k < m.getPartCount(); k++) {
        Part* a = m.getPart(i);
        Part* b = m.getPart(k);
        bool joined = m.findJoint(a, b) >= 0 || m.findJoint(b, a) >= 0;
        double distance = a->p.distanceTo(b->p);
        // Unjoined Parts beyond the largest possible estimate cannot overlap; most
        // pairs of a large body are such, and need no estimation.
        if (!joined && distance >= partDistanceUpperBound(*a, *b)) continue;
        double touching = getTouchingDistance(*a, *b);
        bool correct = joined ? std::fabs(distance - touching) > kTouchTolerance
                              : touching > distance + kTouchTolerance;
        if (!correct) continue;
        double excess = touching - distance;  // positive pushes apart
        Pt3D direction = distance < 0.000001 ? Pt3D(1, 0, 0) : (b->p - a->p) * (1 / distance);
        a->p -= direction * (excess / 2);
        b->p += direction * (excess / 2);
        moved = true;
      }
  if (moved) m.resetJointDeltas();
}
