// genetics/f0/f0_model_edits.cpp - element edits and change measures shared by the f0-family operators.
#include "genetics/f0/f0_model_edits.h"

#include "foundation/math/gaussian_generator.h"
#include "foundation/text/number_format.h"
#include "foundation/math/pt3d.h"
#include "foundation/math/random_generator.h"
#include "genetics/geno_operators.h"
#include "model/neuro_class.h"

namespace {
bool mutationInfoHas(const SString& value, char letter) { return value.indexOf(letter) >= 0; }

// Only the tag that fits the operation counts: a deletion ignores m and a modification ignores d.
// With the matching switch at 0 nothing is skipped.
bool skipped(bool modifying, bool delInhibited, bool modInhibited, int respect_del, int respect_mod) {
  return modifying ? (respect_mod && modInhibited) : (respect_del && delInhibited);
}
}  // namespace

bool isDeleteInhibited(const ModelElement& e) { return mutationInfoHas(e.getInfo("mi"), 'd'); }
bool isModifyInhibited(const ModelElement& e) { return mutationInfoHas(e.getInfo("mi"), 'm'); }
bool isConnectionDeleteInhibited(const Neuro& n, int input) {
  return mutationInfoHas(n.getInputInfo(input, "mi"), 'd');
}
bool isConnectionModifyInhibited(const Neuro& n, int input) {
  return mutationInfoHas(n.getInputInfo(input, "mi"), 'm');
}

// With the default weights, 3 Parts, 2 Joints, 4 Neuros and 5 connections give 15 + 8 + 8 + 5 =
// 36.
int f0ModelSize(const Model& m, const f0_ChangeWeights& w) {
  return m.getPartCount() * w.part + m.getJointCount() * w.joint + m.getNeuroCount() * w.neuro +
         m.getConnectionCount() * w.connection;
}

int f0NeuroRemovalWeight(const Neuro& n, const f0_ChangeWeights& w) {
  return w.neuro + w.connection * (n.getInputCount() + n.getOutputsCount());
}

// Joints at the Part are not included. Each attached Neuro adds its own inputs and outputs: with
// default weights, a Part carrying one Neuro with 3 links weighs 5 + 2 + 3 = 10.
int f0PartRemovalWeight(const Model& m, const Part* p, const f0_ChangeWeights& w) {
  int weight = w.part;
  SListTempl<Neuro*> attached;
  m.findNeuros(attached, nullptr, p, nullptr);
  for (const Neuro* n : attached) weight += f0NeuroRemovalWeight(*n, w);
  return weight;
}

int f0JointRemovalWeight(const Model& m, const Joint* j, const f0_ChangeWeights& w) {
  int weight = w.joint;
  SListTempl<Neuro*> attached;
  m.findNeuros(attached, nullptr, nullptr, j);
  for (const Neuro* n : attached) weight += f0NeuroRemovalWeight(*n, w);
  return weight;
}

void collectMutationCandidates(const Model& m, bool modifying, int kind, int respect_del, int respect_mod,
                               std::vector<int>& out) {
  out.clear();
  auto consider = [&](const ModelElement& e, int index) {
    if (!skipped(modifying, isDeleteInhibited(e), isModifyInhibited(e), respect_del, respect_mod))
      out.push_back(index);
  };
  switch (kind) {
    case F0_KIND_PART:
      for (int i = 0; i < m.getPartCount(); i++) consider(*m.getPart(i), i);
      break;
    case F0_KIND_JOINT:
      for (int i = 0; i < m.getJointCount(); i++) consider(*m.getJoint(i), i);
      break;
    case F0_KIND_NEURO:
      for (int i = 0; i < m.getNeuroCount(); i++) consider(*m.getNeuro(i), i);
      break;
    case F0_KIND_CONNECTION: {
      // k also advances over skipped connections, because connectionAt counts them all. If Neuro 0
      // has 2 inputs, input 1 of Neuro 1 is number 3 even when the earlier ones are inhibited.
      int k = 0;
      for (int i = 0; i < m.getNeuroCount(); i++) {
        const Neuro& n = *m.getNeuro(i);
        for (int input = 0; input < n.getInputCount(); input++, k++)
          if (!skipped(modifying, isConnectionDeleteInhibited(n, input), isConnectionModifyInhibited(n, input),
                       respect_del, respect_mod))
            out.push_back(k);
      }
      break;
    }
    default:
      break;
  }
}

// Subtracts each Neuro's input count until k falls inside one: with 2 and 3 inputs, k = 3 becomes
// 1 at Neuro 1, so the result is neuro 1, input 1. On false, neuro and input are left unset.
bool connectionAt(const Model& m, int k, int& neuro, int& input) {
  if (k < 0) return false;
  for (int i = 0; i < m.getNeuroCount(); i++) {
    int count = m.getNeuro(i)->getInputCount();
    if (k < count) {
      neuro = i;
      input = k;
      return true;
    }
    k -= count;
  }
  return false;
}

bool addRandomConnection(Model& m, Neuro* fixed) {
  int count = m.getNeuroCount();
  if (count == 0) return false;
  // The limit ends the search when no admissible pair exists, but false can also mean that the
  // draws missed one.
  for (int attempt = 0; attempt < 100; attempt++) {
    Neuro* target = m.getNeuro(GenoOperators::randomIndex(count));
    Neuro* source = m.getNeuro(GenoOperators::randomIndex(count));
    // A coin decides which end fixed takes. The two ends may be the same Neuro, since nothing
    // below excludes a connection to itself.
    if (fixed) {
      if (GenoOperators::randomCoin())
        target = fixed;
      else
        source = fixed;
    }
    NeuroClass* targetClass = target->getClass();
    NeuroClass* sourceClass = source->getClass();
    if (!targetClass || !sourceClass) continue;
    int preferred = targetClass->getPreferredInputs();
    // -1 stands for no limit on inputs; otherwise a Neuro that already has its preferred number
    // takes no more.
    if (preferred != -1 && target->getInputCount() >= preferred) continue;
    if (sourceClass->getPreferredOutput() == 0) continue;
    // Refuses a second connection from the same source to the same target.
    if (target->findInput(source) >= 0) continue;
    target->addInput(source, 1.0);
    return true;
  }
  return false;
}

void movePartRandomly(Part* p, double a, double b) {
  GaussianGenerator& gauss = getGaussianGenerator();
  Pt3D direction;
  // Three independent Gaussian draws favour no direction in space, which uniform draws per
  // coordinate would not achieve.
  direction.z = gauss.next();
  direction.y = gauss.next();
  direction.x = gauss.next();
  {
    GeometryWarningsOff quiet;  // a degenerate draw simply points along x
    direction.normalize();
  }
  // The factors keep the distance slightly inside the limits: a = 1 and b = 2 give 1.0001 to
  // 1.9998. The rounding below can still shift each coordinate by up to about 0.0005.
  double distance = getRandomGenerator().randomUniform(a * 1.0001, b * 0.9999);
  p->p += direction * distance;
  p->p.x = roundToDigits(3, p->p.x);
  p->p.y = roundToDigits(3, p->p.y);
  p->p.z = roundToDigits(3, p->p.z);
}

// The order of the passes matters. If a Neuro prefers one input and its first source has no
// output, the first pass drops that source and the second input survives; trimming first would
// have cut the valid one.
void removeInvalidConnections(Model& m) {
  for (int i = 0; i < m.getNeuroCount(); i++) {
    Neuro* n = m.getNeuro(i);
    // Runs downward so that a removal does not shift the inputs still to be visited.
    for (int input = n->getInputCount() - 1; input >= 0; input--) {
      Neuro* source = n->getInput(input);
      if (!source) continue;
      NeuroClass* sourceClass = source->getClass();
      if (sourceClass && sourceClass->getPreferredOutput() == 0) n->removeInput(source);
    }
  }
  for (int i = 0; i < m.getNeuroCount(); i++) {
    Neuro* n = m.getNeuro(i);
    NeuroClass* cls = n->getClass();
    // An unknown class or a preferred count of -1 sets no limit. Otherwise the excess is cut from
    // the end, so the earliest inputs stay.
    if (!cls || cls->getPreferredInputs() == -1) continue;
    while (n->getInputCount() > cls->getPreferredInputs()) n->removeInput(n->getInputCount() - 1);
  }
}
