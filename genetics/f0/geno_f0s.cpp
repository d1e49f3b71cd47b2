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
// These rows come ahead of the shared f0 settings in the table built below. Each field row stores
// the offset of a Geno_f0s member, so editing a setting writes straight into the operator object
// that the table was set up with.
constexpr ParamEntry kLeadingRows[] = {
    {"Genetics: f0s", 5, 27, "Geno_f0s", nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0s: Parts", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0s: Joints", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0s: Neurons", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f0s: Connections", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"f0s_nodel_tag", 0, 0, "Respect the 'delete inhibit' tag", "d 0 1 1", MEMBER_OFFSET(Geno_f0s, f0s_nodel_tag),
     nullptr, nullptr, kF0DeleteInhibitHelp},
    {"f0s_nomod_tag", 0, 0, "Respect the 'modify inhibit' tag", "d 0 1 1", MEMBER_OFFSET(Geno_f0s, f0s_nomod_tag),
     nullptr, nullptr, kF0ModifyInhibitHelp},
    {"f0s_circle_section", 1, 0, "Ensure circle section", "d 0 1 1", MEMBER_OFFSET(Geno_f0s, f0s_circle_section),
     nullptr, nullptr, "Ensure that ellipsoids and cylinders have circle cross-section"},
    {"f0s_use_elli", 1, 0, "Use ellipsoids in mutations", "d 0 1 1", MEMBER_OFFSET(Geno_f0s, f0s_use_elli), nullptr,
     nullptr, "Use ellipsoids in mutations"},
    {"f0s_use_cub", 1, 0, "Use cuboids in mutations", "d 0 1 1", MEMBER_OFFSET(Geno_f0s, f0s_use_cub), nullptr, nullptr,
     "Use cuboids in mutations"},
    {"f0s_use_cyl", 1, 0, "Use cylinders in mutations", "d 0 1 1", MEMBER_OFFSET(Geno_f0s, f0s_use_cyl), nullptr,
     nullptr, "Use cylinders in mutations"},
};
// Joins the leading rows to the family's own rows, with probs as the base for the stored
// probabilities. The assertion stops the build when the declared field count and the rows
// disagree, so adding a row means updating that count as well.
constexpr auto f0sGeneticsTable = f0SettingsTable<F0_ENCODING_F0S>(kLeadingRows, MEMBER_OFFSET(Geno_f0s, probs));
static_assert(paramFieldCountMatches(f0sGeneticsTable.data(), f0sGeneticsTable.size(), 0));

const Geno_f0Family::Family kFamily{F0_ENCODING_F0S, "0s", Model::SHAPETYPE_SOLIDS, &Geno_f0s::fixPartDistances,
                                    "p:sh=1"};

// Joint shapes of new Joints: fixed, hinge x, hinge xy.
const int kJointShapes[] = {Joint::SHAPE_FIXED, Joint::SHAPE_HINGE_X, Joint::SHAPE_HINGE_XY};

// Used twice: handed to the distance estimation, and as the dead band within which
// fixPartDistances leaves a pair alone.
constexpr double kTouchTolerance = 0.05;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

Geno_f0s::Geno_f0s() : Geno_f0Family(kFamily) {
  // The table has to be bound to this object first, since setDefaults writes the default values
  // through it.
  par.setup(f0sGeneticsTable.data(), this);
  par.setDefaults();
}

// --- Mutation ---

int Geno_f0s::newJointShape() { return kJointShapes[randomIndex(3)]; }

// Returns false when nothing was mutated, either for an unhandled kind or because no Part could be
// picked. The amount of change is a fixed 3 for position, rotation and scale, while addPart works
// it out from the weights.
bool Geno_f0s::mutatePart(Model& m, f0_MutationKind kind, int& change) {
  switch (kind) {
    case F0_ADD_PART: return addPart(m, change);
    case F0_PART_POSITION: change = 3; return movePart(m);
    case F0_PART_ROTATION: change = 3; return rotatePart(m);
    case F0_PART_SCALE: change = 3; return scalePart(m);
    default: return false;
  }
}

bool Geno_f0s::addPart(Model& m, int& change) {
  std::vector<int> partShapes;
  if (f0s_use_elli) partShapes.push_back(Part::SHAPE_ELLIPSOID);
  if (f0s_use_cub) partShapes.push_back(Part::SHAPE_CUBOID);
  if (f0s_use_cyl) partShapes.push_back(Part::SHAPE_CYLINDER);
  // With all three shape switches off a cuboid is still available, so the random pick below never
  // draws from an empty list.
  if (partShapes.empty()) partShapes.push_back(Part::SHAPE_CUBOID);
  // Drawn before the new Part is added, so a Part can't be chosen as its own partner. In an empty
  // model it stays -1 and the new Part gets no Joint.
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
  // The new Part starts at its partner's position and is then displaced from there, which keeps
  // the two near each other.
  p->p = m.getPart(partner)->p;
  movePartRandomly(p, 0.1, 2.0);
  Joint* j = m.addJoint(new Joint());
  // Both references are set before attachToParts, which is given them as the Parts to connect.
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
  // The bounds are reciprocal (0.8 * 1.25 = 1), so the largest shrink and the largest growth
  // cancel out.
  s.x *= random.randomUniform(0.8, 1.25);
  s.y *= random.randomUniform(0.8, 1.25);
  s.z *= random.randomUniform(0.8, 1.25);
  if (f0s_circle_section) {
    if (p->shape == Part::SHAPE_ELLIPSOID) {
      s = Pt3D((s.x + s.y + s.z) / 3);
    } else if (p->shape == Part::SHAPE_CYLINDER) {
      // Only the two cross-section axes are averaged, so 0.4 and 0.6 both become 0.5, and x keeps
      // its own value.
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
  // Volume grows with the cube of a uniform factor, hence the cube root: at twice the upper limit
  // each axis is multiplied by about 0.794. A zero volume is left alone, as it would be a divisor.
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

// Moves Parts so that joined pairs touch and unjoined pairs don't overlap. Shifting one pair can
// disturb another handled earlier, so a second pass visits all pairs again; the number of passes
// is fixed, not run until stable.
void Geno_f0s::fixPartDistances(Model& m) {
  bool moved = false;
  for (int pass = 0; pass < 2; pass++)
    for (int i = 0; i < m.getPartCount(); i++)
      for (int k = i + 1; k < m.getPartCount(); k++) {
        Part* a = m.getPart(i);
        Part* b = m.getPart(k);
        // A Joint may name its Parts in either order, so both are looked up.
        bool joined = m.findJoint(a, b) >= 0 || m.findJoint(b, a) >= 0;
        double distance = a->p.distanceTo(b->p);
        // Unjoined Parts beyond the largest possible estimate cannot overlap; most
        // pairs of a large body are such, and need no estimation.
        if (!joined && distance >= partDistanceUpperBound(*a, *b)) continue;
        double touching = getTouchingDistance(*a, *b);
        // A joined pair is corrected both ways, an unjoined one only when too close. With a
        // touching distance of 1.0, Parts 1.3 apart are pulled together if joined and left alone
        // if not; at 0.97 neither case moves.
        bool correct = joined ? std::fabs(distance - touching) > kTouchTolerance
                              : touching > distance + kTouchTolerance;
        if (!correct) continue;
        double excess = touching - distance;  // positive pushes apart
        // Coinciding centres give no direction and would divide by zero, so the x axis is used
        // instead.
        Pt3D direction = distance < 0.000001 ? Pt3D(1, 0, 0) : (b->p - a->p) * (1 / distance);
        // Each Part takes half of the correction, leaving the pair's midpoint in place. For
        // touching 1.0 and distance 0.6 the excess is 0.4, and each moves 0.2 outwards; a negative
        // excess draws them together.
        a->p -= direction * (excess / 2);
        b->p += direction * (excess / 2);
        moved = true;
      }
  if (moved) m.resetJointDeltas();
}
