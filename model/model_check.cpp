// model/model_check.cpp - the model check that Model::close runs.
//
// Renumbering, clamping, shape type, delta placement, masses, bounding box,
// connectivity and Joint pairs.
//
// Connectivity and the duplicate-Joint test run in O(J log J) (large Models
// come from evolution) while reporting exactly what a pass-by-pass search
// would: the lowest unconnected Part, and for each Joint in order its first
// later duplicate, up to the first self connection.
#include "model/model.h"

#include "foundation/log/log.h"
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {
// Clamps value into [min, max] with a warning naming the field; NaN stays.
void clampField(double& value, double min, double max, const char* field, const char* element, int index) {
  if (min > value) {
    value = min;
    logPrintf("Model", "internalCheck", LOG_WARN, "%s too small in %s #%d (adjusted)", field, element, index);
  } else if (value > max) {
    value = max;
    logPrintf("Model", "internalCheck", LOG_WARN, "%s too big in %s #%d (adjusted)", field, element, index);
  }
}

// A key equal for (a, b) and (b, a).
uint64_t unorderedPairKey(int32_t a, int32_t b) {
  // The smaller refno fills the high half and the larger the low half, so (5, 2) and (2, 5) both
  // give lo 2, hi 5 and the key 0x0000000200000005. Keys therefore sort by the lower refno first.
  uint32_t lo = (uint32_t)std::min(a, b), hi = (uint32_t)std::max(a, b);
  return ((uint64_t)lo << 32) | hi;
}
}  // namespace

// Settles the Model's derived fields first and then judges it. A failed test does not stop the
// later ones, so one run logs as many errors as it can, and result gathers the verdict. The steps
// depend on each other: checkJoints needs the masses, marks and shape type left by checkParts, and
// the last two tests need the refnos copied by checkJoints.
bool Model::internalCheck(CheckMode mode) {
  shapetype = SHAPETYPE_UNKNOWN;
  updateRefnos();
  bool result = true;

  if (parts.size() == 0) {
    // A Model of Neuros alone can pass and has zero size, but one with neither Parts nor Neuros
    // fails at once.
    if (neurons.size() == 0) return false;
    size = Pt3D(0, 0, 0);
  } else {
    checkParts();
    result = checkJoints(mode);
  }

  for (Neuro* n : neurons) {
    // The stored numbers follow the pointers, with -1 for a Neuro that is attached to nothing.
    n->part_refno = n->part ? n->part->refno : -1;
    n->joint_refno = n->joint ? n->joint->refno : -1;
  }

  // A checkpoint skips both tests, and with them the minimum mass that checkConnectivity gives to
  // Parts without Joints.
  if (mode != CHECKPOINT_CHECK) {
    // The call stands before && so that it runs, and sets its masses, even when result is already
    // false.
    if (parts.size() > 0) result = checkConnectivity() && result;
    result = checkJointPairs() && result;
  }

  // The mixed-shape cases only log a warning where they are found; this is where they make the
  // whole check fail.
  if (shapetype == SHAPETYPE_ILLEGAL) return false;
  if (declared_shapetype != SHAPETYPE_UNKNOWN && declared_shapetype != shapetype) {
    logPrintf("Model", "internalCheck", LOG_ERROR, "Model shape type '%s' does not match the declared type '%s'",
              getShapeTypeName(shapetype), getShapeTypeName(declared_shapetype));
    return false;
  }
  return result;
}

void Model::checkParts() {
  const Part& lo = getMinimalPart();
  const Part& hi = getMaximalPart();
  SString suffix = genoNameSuffix();
  // The box starts at the first Part's position and not at the origin, which would otherwise be
  // counted in for a body lying far from it.
  Pt3D bbmin = parts[0]->p, bbmax = parts[0]->p;
  for (int i = 0; i < parts.size(); i++) {
    Part* p = parts[i];
    p->owner = this;
    // checkJoints counts Joint ends into mass, so it has to start from zero on every check.
    p->mass = 0;
    clampField(p->size, lo.size, hi.size, "size", "Part", i);
    clampField(p->scale.x, lo.scale.x, hi.scale.x, "scale.x", "Part", i);
    clampField(p->scale.y, lo.scale.y, hi.scale.y, "scale.y", "Part", i);
    clampField(p->scale.z, lo.scale.z, hi.scale.z, "scale.z", "Part", i);
    clampField(p->hollow, lo.hollow, hi.hollow, "hollow", "Part", i);
    clampField(p->density, lo.density, hi.density, "density", "Part", i);
    clampField(p->friction, lo.friction, hi.friction, "friction", "Part", i);
    clampField(p->ingest, lo.ingest, hi.ingest, "ingest", "Part", i);
    clampField(p->assim, lo.assim, hi.assim, "assim", "Part", i);
    clampField(p->vcolor.x, lo.vcolor.x, hi.vcolor.x, "vcolor.x", "Part", i);
    clampField(p->vcolor.y, lo.vcolor.y, hi.vcolor.y, "vcolor.y", "Part", i);
    clampField(p->vcolor.z, lo.vcolor.z, hi.vcolor.z, "vcolor.z", "Part", i);
    // checkJoints reads this mark to find delta cycles, so one left from an earlier check would be
    // reported as a cycle.
    p->flags &= ~ELEMENT_REACHED;
    // The size used here is already clamped. A Part at x = 2 with size 1 stretches the box to
    // cover 1 to 3 on that axis.
    bbmin.getMin(p->p - Pt3D(p->size));
    bbmax.getMax(p->p + Pt3D(p->size));
    bool ball = p->shape == Part::SHAPE_BALL_AND_STICK;
    // The first Part decides the type and the others must agree. With a ball first and a solid
    // second, ball is false while the type is ball-and-stick, so the type becomes illegal. It then
    // stays illegal, which keeps the warning to one per check.
    if (shapetype == SHAPETYPE_UNKNOWN) {
      shapetype = ball ? SHAPETYPE_BALL_AND_STICK : SHAPETYPE_SOLIDS;
    } else if (shapetype != SHAPETYPE_ILLEGAL && ball != (shapetype == SHAPETYPE_BALL_AND_STICK)) {
      shapetype = SHAPETYPE_ILLEGAL;
      logPrintf("Model", "internalCheck", LOG_WARN,
                "Inconsistent part shapes (mixed ball-and-stick and solids shape types)%s", suffix.c_str());
    }
  }
  size = bbmax - bbmin;
}

// Makes each Joint's delta and its two Parts agree, in whichever direction the Joint calls for,
// and counts masses on the way. Joints are handled in index order, which matters for delta Joints
// because each one places its second Part relative to the first.
bool Model::checkJoints(CheckMode mode) {
  const Joint& lo = getMinimalJoint();
  const Joint& hi = getMaximalJoint();
  SString suffix = genoNameSuffix();
  bool result = true;
  for (int i = 0; i < joints.size(); i++) {
    Joint* j = joints[i];
    clampField(j->stamina, lo.stamina, hi.stamina, "stamina", "Joint", i);
    clampField(j->stif, lo.stif, hi.stif, "stif", "Joint", i);
    clampField(j->rotstif, lo.rotstif, hi.rotstif, "rotstif", "Joint", i);
    j->refno = i;
    j->owner = this;
    if (!j->part1 || !j->part2 || j->part1 == j->part2) {
      logPrintf("Model", "internalCheck", LOG_ERROR, "Illegal part references in Joint #%d%s", i, suffix.c_str());
      result = false;
    } else {
      j->p1_refno = j->part1->refno;
      j->p2_refno = j->part2->refno;
      // Mass is the number of Joint ends at a Part: a chain of three Parts gets 1, 2 and 1.
      j->part1->mass += 1.0;
      j->part2->mass += 1.0;
      if (j->isDelta() && j->isDeltaSet()) {
        // The second Part is about to be moved, so no earlier delta Joint may have used it. Joints
        // 0 to 1 and 1 to 2 are fine, but a third from 2 to 0 finds Part 0 marked. Both ends are
        // marked below because moving either one later would undo this placement.
        if (j->part2->flags & ELEMENT_REACHED) {
          logPrintf("Model", "internalCheck", LOG_ERROR, "Delta joint cycle detected at Joint #%d%s", i,
                    suffix.c_str());
          result = false;
        }
        j->clearUnsetDelta();
        j->placePart2();
        j->part1->flags |= ELEMENT_REACHED;
        j->part2->flags |= ELEMENT_REACHED;
      } else {
        // Here the Parts' own positions rule and the delta is worked out from them: the rotation
        // is the second Part's orientation relative to the first, and d is the offset between them
        // turned into the second Part's frame.
        Orient relative;
        j->part1->o.revTransformOrient(relative, j->part2->o);
        relative.getAngles(j->rot);
        j->o = Orient(j->rot);
        j->d = j->part2->o.revTransform(j->part2->p - j->part1->p);
      }
    }
    if (mode == NORMAL_CHECK && j->shape == Joint::SHAPE_STICK) {
      double length = j->d.length();
      // The x bound of d serves as the limit for the whole length, not for each axis: d = (3, 4,
      // 0) counts as 5. The test comes after the branches above because they may have just
      // computed d.
      double limit = hi.d.x;
      if (length > limit) {
        logPrintf("Model", "internalCheck", LOG_ERROR, "Joint #%d too long (its length %g exceeds allowed %g)%s", i,
                  length, limit, suffix.c_str());
        result = false;
      }
    }
    bool stick = j->shape == Joint::SHAPE_STICK;
    // Stick Joints belong with ball-and-stick Parts and other Joints with solids. The Parts have
    // already fixed the type, so a Joint can only confirm it or make it illegal.
    if (shapetype != SHAPETYPE_ILLEGAL && stick != (shapetype == SHAPETYPE_BALL_AND_STICK)) {
      shapetype = SHAPETYPE_ILLEGAL;
      logPrintf("Model", "internalCheck", LOG_WARN, "Inconsistent joint shapes (mixed old and new shapes)%s",
                suffix.c_str());
    }
  }
  return result;
}

bool Model::checkConnectivity() {
  for (Part* p : parts) {
    // A Part without Joints still has the zero from checkParts and gets the mass of one Joint end.
    if (p->mass <= 0.001) p->mass = 1.0;
    // The marks left by the delta placement are dropped, since the search below uses the same bit
    // for its visited Parts.
    p->flags &= ~ELEMENT_REACHED;
  }
  // Repeated passes over the Joints reach exactly Part 0's connected
  // component; a breadth-first search over the Joints gets it in one sweep.
  int n = parts.size();
  // Parts of another Model (a caller's mistake) join nothing.
  auto links = [this, n](const Joint* j) {
    auto own = [this, n](const Part* p) { return p && p->refno >= 0 && p->refno < n && parts[p->refno] == p; };
    return own(j->part1) && own(j->part2) && j->part1 != j->part2;
  };
  std::vector<int> degree(n + 1, 0);
  for (const Joint* j : joints)
    if (links(j)) {
      degree[j->part1->refno]++;
      degree[j->part2->refno]++;
    }
  // Running sums of the degrees, so that the neighbours of Part i lie from start[i] up to but not
  // including start[i + 1]. Joints 0-1 and 1-2 give degrees 1, 2, 1, starts 0, 1, 3, 4 and
  // neighbours 1, 0, 2, 1.
  std::vector<int> start(n + 1, 0);
  for (int i = 0; i < n; i++) start[i + 1] = start[i] + degree[i];
  std::vector<int> neighbours(start[n]);
  // The next free slot of each Part. It is a copy because start must stay unchanged for the
  // search.
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (const Joint* j : joints)
    if (links(j)) {
      neighbours[fill[j->part1->refno]++] = j->part2->refno;
      neighbours[fill[j->part2->refno]++] = j->part1->refno;
    }
  std::vector<int> queue;
  queue.reserve(n);
  // Parts are marked when queued, not when taken out, so each enters the queue at most once and
  // the reserved n places are enough.
  parts[0]->flags |= ELEMENT_REACHED;
  queue.push_back(0);
  for (size_t q = 0; q < queue.size(); q++)
    for (int e = start[queue[q]]; e < start[queue[q] + 1]; e++) {
      Part* next = parts[neighbours[e]];
      if (!(next->flags & ELEMENT_REACHED)) {
        next->flags |= ELEMENT_REACHED;
        queue.push_back(neighbours[e]);
      }
    }
  for (int i = 0; i < n; i++)
    if (!(parts[i]->flags & ELEMENT_REACHED)) {
      logPrintf("Model", "internalCheck", LOG_ERROR, "Not all parts connected (eg. Part #0 and Part #%d)%s", i,
                genoNameSuffix().c_str());
      return false;
    }
  return true;
}

bool Model::checkJointPairs() {
  // Joints sorted by their unordered Part pair, then by index: the first later
  // duplicate of Joint i is the next entry when it has the same pair.
  int count = joints.size();
  std::vector<std::pair<uint64_t, int>> sorted((size_t)count);
  for (int i = 0; i < count; i++) sorted[(size_t)i] = {unorderedPairKey(joints[i]->p1_refno, joints[i]->p2_refno), i};
  std::sort(sorted.begin(), sorted.end());
  // With Joints 0, 2 and 3 on one pair and Joint 1 on another, entry 0 becomes 2, entry 2 becomes
  // 3, and entries 1 and 3 stay -1. That gives two errors for the three equal Joints.
  std::vector<int> nextDuplicate((size_t)count, -1);
  for (int s = 0; s + 1 < count; s++)
    if (sorted[(size_t)s].first == sorted[(size_t)s + 1].first)
      nextDuplicate[(size_t)sorted[(size_t)s].second] = sorted[(size_t)s + 1].second;

  SString suffix = genoNameSuffix();
  bool result = true;
  for (int i = 0; i < count; i++) {
    if (joints[i]->p1_refno == joints[i]->p2_refno) {
      logPrintf("Model", "internalCheck", LOG_ERROR, "Illegal self connection, Joint #%d%s", i, suffix.c_str());
      return false;
    }
    if (nextDuplicate[(size_t)i] >= 0) {
      logPrintf("Model", "internalCheck", LOG_ERROR, "Illegal duplicate Joint #%d and Joint #%d%s", i,
                nextDuplicate[(size_t)i], suffix.c_str());
      result = false;
    }
  }
  return result;
}
