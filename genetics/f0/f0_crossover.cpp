// genetics/f0/f0_crossover.cpp - f0_Crossover, the crossover of two f0-family genotypes into one child.
#include "genetics/f0/f0_crossover.h"

#include "foundation/log/logger_to_memory.h"
#include "foundation/math/pt3d.h"
#include "foundation/math/random_generator.h"
#include "genetics/f0/f0_model_edits.h"
#include "genetics/geno_operators.h"
#include <algorithm>

namespace {

// Plain mean of the Part positions, with no weighting by size or mass: Parts at x = 0, 0 and 3
// give x = 1. A Model without Parts returns early, which avoids dividing by zero.
Pt3D partCentre(const Model& m) {
  Pt3D sum;
  if (m.getPartCount() == 0) return sum;
  for (int i = 0; i < m.getPartCount(); i++) sum += m.getPart(i)->p;
  return sum * (1.0 / m.getPartCount());
}

Pt3D randomPoint() {
  RandomGenerator& random = getRandomGenerator();
  Pt3D p;
  p.x = random.randomUniform(-20, 20);
  p.y = random.randomUniform(-20, 20);
  p.z = random.randomUniform(-20, 20);
  return p;
}

// Negative below the plane, non-negative on it and above.
double side(const Pt3D& x, const Pt3D& origin, const Pt3D& normal) {
  // With a unit normal the result is the cosine of the angle between v and the normal, not a
  // distance; callers use just its sign. A point closer than 0.001 to origin has no usable
  // direction and counts as lying on the plane.
  Pt3D v = x - origin;
  double length = v.length();
  if (length < 0.001) return 0;
  return (v * (1.0 / length)) * normal;
}

// The cross product of the two directions from centre is perpendicular to the plane through
// centre, p and q. Swapping p and q would flip the normal and so exchange the sides.
Pt3D planeNormal(const Pt3D& centre, const Pt3D& p, const Pt3D& q) {
  Pt3D normal;
  normal.vectorProduct(p - centre, q - centre);
  GeometryWarningsOff quiet;  // a degenerate plane gets the fallback normal
  normal.normalize();
  return normal;
}

bool contains(const std::vector<Part*>& list, const Part* p) {
  return std::find(list.begin(), list.end(), p) != list.end();
}

void removeFromChild(Model& m, Part* p) { m.removePart(m.findPart(p), true, true); }

// Marks the first unmarked Neuro of second that sits on the element of the
// same index and has A's class; marks A too.
template <typename Element>
void matchByElement(Model& child, Model& second, std::vector<char>& mark1, std::vector<char>& mark2, int count,
                    Element* (Model::*get)(int) const, int (Model::*find)(const Element*) const,
                    Element* Neuro::*attached) {
  // Each Neuro of child looks for one partner in second, and mark2 keeps a partner from being used
  // twice. If child has two Neuros of one class on Part 0 and second has one, the first is marked
  // and the other stays free.
  for (int k = 0; k < count; k++) {
    Element* element = (child.*get)(k);
    for (int a = 0; a < child.getNeuroCount(); a++) {
      Neuro* first = child.getNeuro(a);
      if (first->*attached != element) continue;
      for (int b = 0; b < second.getNeuroCount(); b++) {
        Neuro* other = second.getNeuro(b);
        // The null test must precede the lookup: a Neuro attached to no element of this type has
        // no index to compare.
        if (mark2[(size_t)b] || !(other->*attached) || (second.*find)(other->*attached) != k) continue;
        if (other->getClassName() != first->getClassName()) continue;
        mark2[(size_t)b] = 1;
        mark1[(size_t)a] = 1;
        break;
      }
    }
  }
}

}  // namespace

// Both parents are read into Models, and all editing happens there. The texts are replaced only
// after close has accepted the child, so each failure return leaves g1, g2 and chg1 as they were.
int f0_Crossover::crossOver(const Settings& settings, char*& g1, char*& g2, float& chg1) {
  Model child(Geno(g1, settings.format, nullptr, nullptr), settings.shapeType);
  Model second(Geno(g2, settings.format, nullptr, nullptr), settings.shapeType);
  child.open();
  second.open();
  float chg = 0;
  if (child.getPartCount() == second.getPartCount() && child.getJointCount() == second.getJointCount()) {
    if (!crossOverNeurons(child, second, settings.respectDeleteTag, chg)) return GENOPER_OPFAIL;
  } else {
    child.setJointsUseDelta(false);
    second.setJointsUseDelta(false);
    crossOverByPlane(child, second, settings.repairPlaneCut, chg);
  }
  bool valid;
  {
    LoggerToMemory quiet(LOGGER_ENABLE);
    valid = child.close();
  }
  if (!valid) return GENOPER_OPFAIL;
  GenoOperators::replaceText(g1, child.getGeno().getRawGenotype().c_str());
  GenoOperators::replaceText(g2, "");
  chg1 = chg;
  return GENOPER_OK;
}

bool f0_Crossover::crossOverNeurons(Model& child, Model& second, int respectDeleteTag, float& chg) {
  // A mark takes a Neuro out of the selection: in child it stays, in second it is not copied.
  // Matched pairs are marked on both sides, so the child does not receive a second copy of a Neuro
  // it already has.
  std::vector<char> mark1((size_t)child.getNeuroCount(), 0), mark2((size_t)second.getNeuroCount(), 0);
  matchByElement<Part>(child, second, mark1, mark2, child.getPartCount(), &Model::getPart, &Model::findPart,
                       &Neuro::part);
  matchByElement<Joint>(child, second, mark1, mark2, child.getJointCount(), &Model::getJoint, &Model::findJoint,
                        &Neuro::joint);
  if (respectDeleteTag) {
    for (int i = 0; i < child.getNeuroCount(); i++)
      if (isDeleteInhibited(*child.getNeuro(i))) mark1[(size_t)i] = 1;
    for (int i = 0; i < second.getNeuroCount(); i++)
      if (isDeleteInhibited(*second.getNeuro(i))) mark2[(size_t)i] = 1;
  }

  std::vector<int> score;
  selectMostConnectedNeurons(child, score, mark1);
  // Runs downward because a removal shifts the later indexes, while score still uses the numbering
  // from before the removals.
  for (int i = child.getNeuroCount() - 1; i >= 0; i--)
    if (score[(size_t)i] == -1) child.removeNeuro(i, true);

  // Inputs of the copies wait until every copy is in: their sources are child indexes.
  struct PendingInput {
    Neuro* target;
    int source;
    double weight;
  };
  std::vector<PendingInput> pending;
  selectMostConnectedNeurons(second, score, mark2);
  for (int i = second.getNeuroCount() - 1; i >= 0; i--) {
    if (score[(size_t)i] != -1) continue;
    Neuro* original = second.getNeuro(i);
    // The copy is attached by the original's reference number. That works because this path
    // requires equal Part and Joint counts, so the index in second also exists in child. A
    // negative part_refno selects the Joint.
    Neuro* copy = child.addNeuro(new Neuro(*original));
    if (original->part_refno < 0)
      copy->attachToJoint(original->joint_refno);
    else
      copy->attachToPart(original->part_refno);
    for (int k = 0; k < original->getInputCount(); k++) {
      double weight = 0;
      Neuro* source = original->getInput(k, weight);
      pending.push_back({copy, second.findNeuro(source), weight});
    }
  }
  for (const PendingInput& in : pending) {
    // By now child has lost some Neuros and gained others, so an index from second may be out of
    // range. Returning false leaves a half-edited child, which the caller discards.
    if (in.source < 0 || in.source >= child.getNeuroCount()) return false;
    Neuro* source = child.getNeuro(in.source);
    in.target->addInput(source, in.weight);
  }

  // The new inputs were added without looking at Neuro classes, so inputs a class does not admit
  // are dropped here.
  removeInvalidConnections(child);
  chg = 0.5f;
  return true;
}

void f0_Crossover::selectMostConnectedNeurons(Model& m, std::vector<int>& score, const std::vector<char>& mark) {
  int count = m.getNeuroCount();
  score.assign((size_t)count, 0);
  int unmarked = 0;
  for (int i = 0; i < count; i++) {
    if (mark[(size_t)i]) continue;
    Neuro* n = m.getNeuro(i);
    score[(size_t)i] = n->getInputCount() + n->getOutputsCount();
    unmarked++;
  }
  // Each round takes the highest remaining score; the strict comparison gives ties to the lowest
  // index. Unmarked scores 4, 1, 4, 2, 0 allow 5 / 2 = 2 rounds, selecting indexes 0 and 2. A
  // single unmarked Neuro is never selected. Scores are not recomputed between rounds.
  for (int round = 0; round < unmarked / 2; round++) {
    int best = -1;
    for (int i = 0; i < count; i++) {
      if (mark[(size_t)i] || score[(size_t)i] == -1) continue;
      if (best < 0 || score[(size_t)i] > score[(size_t)best]) best = i;
    }
    if (best < 0) break;
    score[(size_t)best] = -1;
  }
}

void f0_Crossover::crossOverByPlane(Model& child, Model& second, void (*repair)(Model&), float& chg) {
  Pt3D c1 = partCentre(child), c2 = partCentre(second);
  Pt3D p, q;
  // Redraws until p and q are at least 0.5 apart and each is at least 0.5 from both centres, which
  // keeps very short vectors out of the plane computation.
  while (true) {
    do {
      p = randomPoint();
      q = randomPoint();
    } while (p.distanceTo(q) < 0.5);
    if (p.distanceTo(c1) >= 0.5 && p.distanceTo(c2) >= 0.5 && q.distanceTo(c1) >= 0.5 && q.distanceTo(c2) >= 0.5)
      break;
  }
  // Both planes use the same p and q in the same order and differ in the centre they pass through.
  Pt3D n1 = planeNormal(c1, p, q), n2 = planeNormal(c2, p, q);

  // Sorts the Parts by side before the merge, while each Model still holds just its own. The first
  // parent keeps its negative side and the second its non-negative side. Pointers are stored
  // because indexes change as the Models are merged and Parts removed.
  std::vector<Part*> firstRemoved, firstKept, secondKept, secondRemoved;
  for (int i = 0; i < child.getPartCount(); i++) {
    Part* part = child.getPart(i);
    (side(part->p, c1, n1) >= 0 ? firstRemoved : firstKept).push_back(part);
  }
  for (int i = 0; i < second.getPartCount(); i++) {
    Part* part = second.getPart(i);
    (side(part->p, c2, n2) >= 0 ? secondKept : secondRemoved).push_back(part);
  }
  child.moveElementsFrom(second);

  // Of two Parts at the same place only one survives.
  for (size_t x = 0; x < firstKept.size();) {
    // When x is erased the next Part slides into its slot, so x advances only if its Part
    // survived. The same holds for y in the inner loop.
    bool removedX = false;
    for (size_t y = 0; y < secondKept.size();) {
      if (firstKept[x]->p.distanceTo(secondKept[y]->p) != 0.0) {
        y++;
        continue;
      }
      if (GenoOperators::randomCoin()) {
        removeFromChild(child, firstKept[x]);
        firstKept.erase(firstKept.begin() + (std::ptrdiff_t)x);
        removedX = true;
        break;
      }
      removeFromChild(child, secondKept[y]);
      secondKept.erase(secondKept.begin() + (std::ptrdiff_t)y);
    }
    if (!removedX) x++;
  }

  // Stitching must come before the removals below: it needs the positions of the removed Parts and
  // the Joints still attached to them. The second call does the same with the parents' roles
  // exchanged.
  stitchJoints(child, firstRemoved, secondKept, firstKept);
  stitchJoints(child, secondRemoved, firstKept, secondKept);
  for (Part* part : firstRemoved) removeFromChild(child, part);
  for (Part* part : secondRemoved) removeFromChild(child, part);

  // Neuros attached to neither a Part nor a Joint belong to no side of a cut, so each is dropped
  // on a coin toss, whichever parent it came from.
  for (int i = child.getNeuroCount() - 1; i >= 0; i--) {
    Neuro* n = child.getNeuro(i);
    if (!n->part && !n->joint && GenoOperators::randomCoin()) child.removeNeuro(i, true);
  }

  // The share is measured before repair runs, so Parts changed by the repair do not count. With 3
  // kept Parts of the first parent among 8, chg is 0.375.
  int parts = child.getPartCount();
  chg = parts > 0 ? (float)firstKept.size() / (float)parts : 0.0f;
  if (repair) repair(child);
}

void f0_Crossover::stitchJoints(Model& m, const std::vector<Part*>& removed, const std::vector<Part*>& targets,
                               const std::vector<Part*>& kept) {
  for (Part* r : removed) {
    Part* target = nullptr;
    double nearest = 0;
    for (Part* t : targets) {
      double distance = r->p.distanceTo(t->p);
      if (!target || distance < nearest) {
        target = t;
        nearest = distance;
      }
    }
    // Without targets the Joints of r stay as they are.
    if (!target) continue;
    SListTempl<Joint*> joints;
    m.findJoints(joints, r);
    for (Joint* j : joints) {
      // One end of j is r, which is not in kept, so this tests whether the opposite end is a kept
      // Part.
      if (!contains(kept, j->part1) && !contains(kept, j->part2)) continue;
      // Only the end at r is replaced, so the Joint keeps its direction: r to k becomes target to
      // k, and k to r becomes k to target.
      Part* first = j->part1 == r ? target : j->part1;
      Part* other = j->part1 == r ? j->part2 : target;
      // Both directions are looked up, since a Joint between the same two Parts may be stored
      // either way round.
      if (m.findJoint(first, other) >= 0 || m.findJoint(other, first) >= 0) continue;
      j->attachToParts(first, other);
      // The reference numbers are set along with the attachment so that both name the same Parts.
      j->p1_refno = m.findPart(first);
      j->p2_refno = m.findPart(other);
    }
  }
}
