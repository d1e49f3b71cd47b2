// genetics/f0/geno_f0.cpp - Geno_f0: the f0 settings, mutation methods and Joint repair.
#include "genetics/f0/geno_f0.h"

#include "foundation/param/member_offset.h"
#include "model/neuro_class.h"
#include <cstddef>

namespace {
// The first row announces 5 group names and 24 fields for the whole table, so it must be kept in
// step with the rows; the static_assert below ties the field count to it.
constexpr ParamEntry kLeadingRows[] = {
    {"Genetics: f0", 5, 24, "Geno_f0", nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0: Parts", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0: Joints", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0: Neurons", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0: Connections", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"f0_nodel_tag", 0, 0, "Respect the 'delete inhibit' tag", "d 0 1 1", MEMBER_OFFSET(Geno_f0, f0_nodel_tag), nullptr,
     nullptr, kF0DeleteInhibitHelp},
    {"f0_nomod_tag", 0, 0, "Respect the 'modify inhibit' tag", "d 0 1 1", MEMBER_OFFSET(Geno_f0, f0_nomod_tag), nullptr,
     nullptr, kF0ModifyInhibitHelp},
};
constexpr auto f0GeneticsTable = f0SettingsTable<F0_ENCODING_F0>(kLeadingRows, MEMBER_OFFSET(Geno_f0, probs));
static_assert(paramFieldCountMatches(f0GeneticsTable.data(), f0GeneticsTable.size(), 0));

// Geno_f0Family keeps only a reference to this, so it has to outlive the operators, as an object
// at namespace scope does.
const Geno_f0Family::Family kFamily{F0_ENCODING_F0, "0", Model::SHAPETYPE_BALL_AND_STICK, &Geno_f0::fixLongJoints,
                                    "p:\np:1\nj:0,1"};
}  // namespace

Geno_f0::Geno_f0() : Geno_f0Family(kFamily) {
  par.setup(f0GeneticsTable.data(), this);
  par.setDefaults();
}

// --- Mutation ---

bool Geno_f0::mutatePart(Model& m, f0_MutationKind kind, int& change) {
  // The rotation and scale kinds, which runKind also sends here, end in the default and fail.
  switch (kind) {
    case F0_ADD_PART: return addPart(m, change);
    case F0_PART_POSITION: return movePart(m, change);
    default: return false;
  }
}

bool Geno_f0::addPart(Model& m, int& change) {
  // The partner is drawn before the new Part is added, so a Part cannot be joined to itself. In an
  // empty Model there is no partner, and the result is a single Part without a Joint.
  Part* partner = m.getPartCount() > 0 ? m.getPart(randomIndex(m.getPartCount())) : nullptr;
  Part* p = m.addPart(new Part(Part::SHAPE_BALL_AND_STICK));
  change = change_weights.part;
  if (!partner) return true;
  // The new Part starts on its partner and is then moved with the smallest and largest Joint x
  // delta as limits, so that the Joint made below has a permitted length.
  p->p = partner->p;
  movePartRandomly(p, Model::getMinimalJoint().d.x, Model::getMaximalJoint().d.x);
  Joint* j = m.addJoint(new Joint());
  j->shape = Joint::SHAPE_STICK;
  j->attachToParts(p, partner);
  // Looked up after addPart, when p has its index.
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
  // Pulling one Part in can stretch its other Joints, so the loop might not settle by itself and
  // needs this cap. Seven Parts allow 7 / 3 + 1 = 3 shortenings.
  int limit = m.getPartCount() / 3 + 1;
  int shortened = 0;
  while (shortened < limit) {
    Joint* longest = nullptr;
    double longestDistance = 0;
    for (int i = 0; i < m.getJointCount(); i++) {
      Joint* j = m.getJoint(i);
      // The Model is still open here and may hold Joints without both Parts.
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
    // The end with fewer Joints moves, which disturbs fewer other lengths; on a tie it is part2.
    Part* moving = joints1 < joints2 ? longest->part1 : longest->part2;
    Part* anchor = moving == longest->part1 ? longest->part2 : longest->part1;
    // Scales the offset from the anchor. With 2 allowed and a distance of 4 the factor is 0.49995,
    // giving 1.9998; the small margin keeps rounding from leaving the Joint too long.
    moving->p = anchor->p + (moving->p - anchor->p) * (0.9999 * allowed / longestDistance);
    shortened++;
  }
  if (shortened > 0) m.resetJointDeltas();
}
