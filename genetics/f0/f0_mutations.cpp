// genetics/f0/f0_mutations.cpp - the mutation methods that the f0 and f0s operators share.
#include "genetics/f0/f0_mutations.h"

#include "genetics/geno_operators.h"
#include "model/neuro_class.h"
#include <vector>

int f0RandomCandidate(const Model& m, const f0_MutationContext& ctx, bool modifying, int kind) {
  std::vector<int> candidates;
  // Both inhibit switches go along; modifying tells which kind of candidate is wanted. The list is
  // built anew on each call, so the index is good only until the next edit of the Model.
  collectMutationCandidates(m, modifying, kind, ctx.respect_del, ctx.respect_mod, candidates);
  if (candidates.empty()) return -1;
  return candidates[(size_t)GenoOperators::randomIndex((int)candidates.size())];
}

bool f0DeletePart(Model& m, const f0_MutationContext& ctx, int& change) {
  // A Model with one Part is refused, so this mutation cannot empty it.
  if (m.getPartCount() < 2) return false;
  int index = f0RandomCandidate(m, ctx, false, F0_KIND_PART);
  if (index < 0) return false;
  Part* p = m.getPart(index);
  SListTempl<Joint*> joints;
  m.findJoints(joints, p);
  // The weights are summed before removePart, because p and its Joints must still be in the Model
  // to be weighed.
  change = f0PartRemovalWeight(m, p, ctx.weights);
  for (const Joint* j : joints) change += f0JointRemovalWeight(m, j, ctx.weights);
  m.removePart(index, true, true);
  return true;
}

// The Parts keep their own data and index; what changes hands is their place in the Joints.
bool f0SwapParts(Model& m, const f0_MutationContext& ctx, int& change) {
  std::vector<int> candidates;
  collectMutationCandidates(m, true, F0_KIND_PART, ctx.respect_del, ctx.respect_mod, candidates);
  int n = (int)candidates.size();
  if (n < 3) return false;
  m.resetJointDeltas();
  int i = GenoOperators::randomIndex(n);
  // Picks a second candidate that differs from the first without redrawing. With n = 4 and i = 3
  // the sum is 4 to 6, so k is 0, 1 or 2 and cannot be i.
  int k = (i + 1 + GenoOperators::randomIndex(n - 1)) % n;
  Part* a = m.getPart(candidates[(size_t)i]);
  Part* b = m.getPart(candidates[(size_t)k]);
  auto swapped = [a, b](Part* p) { return p == a ? b : (p == b ? a : p); };
  change = 0;
  for (int index = 0; index < m.getJointCount(); index++) {
    Joint* j = m.getJoint(index);
    bool end1 = j->part1 == a || j->part1 == b, end2 = j->part2 == a || j->part2 == b;
    // A Joint between a and b only turns round and costs nothing, and a Joint touching neither is
    // unchanged. In a chain a-c-b both Joints have one swapped end, so change is twice the Joint
    // weight.
    if (end1 != end2) change += ctx.weights.joint;
    j->part1 = swapped(j->part1);
    j->part2 = swapped(j->part2);
    // The reference numbers must follow the pointers, or the two would name different Parts.
    j->p1_refno = m.findPart(j->part1);
    j->p2_refno = m.findPart(j->part2);
  }
  return true;
}

bool f0DeleteJoint(Model& m, const f0_MutationContext& ctx, int& change) {
  // Here the removal below would leave both Parts without Joints and take them out too.
  if (m.getJointCount() == 1 && m.getPartCount() == 2) return false;
  int index = f0RandomCandidate(m, ctx, false, F0_KIND_JOINT);
  if (index < 0) return false;
  Joint* j = m.getJoint(index);
  // The ends are noted now, since j must not be read after removeJoint.
  Part* ends[2] = {j->part1, j->part2};
  change = f0JointRemovalWeight(m, j, ctx.weights);
  m.removeJoint(index, true);
  for (Part* p : ends) {
    // Looked up in each round, because removing the first end can shift the index of the second.
    int partIndex = m.findPart(p);
    if (partIndex < 0) continue;
    SListTempl<Joint*> left;
    if (m.findJoints(left, p) > 0) continue;
    change += f0PartRemovalWeight(m, p, ctx.weights);
    m.removePart(partIndex, true, true);
  }
  return true;
}

bool f0MutatePartField(Model& m, const f0_MutationContext& ctx, double& (*field)(Part&)) {
  int index = f0RandomCandidate(m, ctx, true, F0_KIND_PART);
  if (index < 0) return false;
  // field returns a reference, so the one function both reads the value and lets the result be
  // written in place.
  double& value = field(*m.getPart(index));
  // Local copies, because field takes a non-const reference; the same function then picks the
  // matching limit out of each.
  Part lo(Model::getMinimalPart()), hi(Model::getMaximalPart());
  value = GenoOperators::mutateValueInRangeDefault('f', true, value, field(lo), field(hi));
  return true;
}

bool f0MutateJointField(Model& m, const f0_MutationContext& ctx, double& (*field)(Joint&)) {
  int index = f0RandomCandidate(m, ctx, true, F0_KIND_JOINT);
  if (index < 0) return false;
  double& value = field(*m.getJoint(index));
  Joint lo(Model::getMinimalJoint()), hi(Model::getMaximalJoint());
  value = GenoOperators::mutateValueInRangeDefault('f', true, value, field(lo), field(hi));
  return true;
}

bool f0AddNeuro(Model& m, const f0_MutationContext& ctx, Model::ShapeType shapeType, bool connect, int& change) {
  NeuroClass* cls = GenoOperators::getRandomNeuroClass(shapeType);
  if (!cls) return false;
  std::vector<Joint*> joints;
  // All refusals come before the Neuro is created, so a failure leaves the Model unchanged.
  // Location 1 is a Part and 2 a Joint; other classes stay unattached.
  switch (cls->getPreferredLocation()) {
    case 1:
      if (m.getPartCount() == 0) return false;
      break;
    case 2:
      // The supported shapes are a bit mask: a Joint of shape 1 needs the bit 1 << 1, which is 2.
      for (int i = 0; i < m.getJointCount(); i++)
        if (cls->getSupportedJointShapes() & (1 << m.getJoint(i)->shape)) joints.push_back(m.getJoint(i));
      if (joints.empty()) return false;
      break;
    default:
      break;
  }
  Neuro* n = new Neuro();
  n->setClass(cls);
  m.addNeuro(n);
  if (cls->getPreferredLocation() == 1)
    n->attachToPart(GenoOperators::randomIndex(m.getPartCount()));
  else if (cls->getPreferredLocation() == 2)
    n->attachToJoint(joints[(size_t)GenoOperators::randomIndex((int)joints.size())]);
  change = ctx.weights.neuro;
  // A connection that cannot be made does not undo the new Neuro; change then holds the Neuro
  // weight alone.
  if (connect && addRandomConnection(m, n)) change += ctx.weights.connection;
  return true;
}

bool f0DeleteNeuro(Model& m, const f0_MutationContext& ctx, int& change) {
  int index = f0RandomCandidate(m, ctx, false, F0_KIND_NEURO);
  if (index < 0) return false;
  change = f0NeuroRemovalWeight(*m.getNeuro(index), ctx.weights);
  m.removeNeuro(index, true);
  return true;
}

bool f0MutateNeuroProperty(Model& m, const f0_MutationContext& ctx) {
  int index = f0RandomCandidate(m, ctx, true, F0_KIND_NEURO);
  if (index < 0) return false;
  return GenoOperators::mutateRandomNeuronProperty(m.getNeuro(index));
}

bool f0DeleteConnection(Model& m, const f0_MutationContext& ctx) {
  int neuro, input;
  // The candidate is one running number over the connections, which connectionAt splits into a
  // Neuro and an input number. There is no change argument: runKind has already set it to 1.
  if (!connectionAt(m, f0RandomCandidate(m, ctx, false, F0_KIND_CONNECTION), neuro, input)) return false;
  m.getNeuro(neuro)->removeInput(input);
  return true;
}

bool f0MutateConnectionWeight(Model& m, const f0_MutationContext& ctx) {
  int neuro, input;
  if (!connectionAt(m, f0RandomCandidate(m, ctx, true, F0_KIND_CONNECTION), neuro, input)) return false;
  Neuro* n = m.getNeuro(neuro);
  n->setInputWeight(input, GenoOperators::getMutatedNeuronConnectionWeight(n->getInputWeight(input)));
  return true;
}
