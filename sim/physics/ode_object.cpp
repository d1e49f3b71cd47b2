// sim/physics/ode_object.cpp - ODEObject: building a creature's segments, geometries and joints, and copying their state back.
#include "sim/physics/ode_object_internal.h"

#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "foundation/platform/fp_trap_guard.h"
#include "model/joint.h"
#include "model/model.h"
#include "model/neuro.h"
#include "model/neuro_class.h"
#include "model/part.h"
#include "sim/physics/body_noise.h"
#include "sim/physics/creat_mech_object.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/physics/mech_world.h"
#include "sim/physics/ode_library_internal.h"
#include "sim/physics/ode_world_internal.h"
#include <ode/ode.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// Equal bit for bit (unlike ==, tells -0 from 0 and finds a NaN equal to itself).
bool sameBits(const Pt3D& a, const Pt3D& b) {
  return std::bit_cast<uint64_t>(a.x) == std::bit_cast<uint64_t>(b.x) &&
         std::bit_cast<uint64_t>(a.y) == std::bit_cast<uint64_t>(b.y) &&
         std::bit_cast<uint64_t>(a.z) == std::bit_cast<uint64_t>(b.z);
}

// Neuron class visual hints that pick the ODE joint of a muscle.
constexpr int BEND_MUSCLE = 0x40;
constexpr int ROTATION_MUSCLE = 0x80;
constexpr int LINEAR_MUSCLE = 0x100;
constexpr int SOLID_MUSCLE = 0x200;

constexpr double STICK_RADIUS = 0.2;
constexpr double STICK_DENSITY = 5.0;
constexpr double MIN_STICK = 0.1;
constexpr double BALL_DENSITY = 10.0;
constexpr double FOOD_DENSITY = 0.5;
constexpr double SOLID_DENSITY = 5.0;
constexpr double ELLIPSOID_DENSITY = 10.0;
constexpr double MUSCLE_FMAX = 1.0;
constexpr double APPLIED_FORCE_SCALE = 100;

// Water: parts count as balls of this radius.
constexpr double WATER_RADIUS = 0.195;
// The diameter of the water ball, so a part whose lowest point lies this deep counts as fully
// under water.
constexpr double WATER_DEPTH = 0.39;
// Smaller forces are dropped, which also spares the body from being woken for them.
constexpr double MIN_WATER_FORCE = 0.001;

// ODE matrices hold the axes as columns.
void toMatrix(const Orient& o, dMatrix3 r) {
  // An ODE matrix is three rows of four numbers, the fourth unused. Index 4 is therefore row 1,
  // column 0, which is the y component of the x axis.
  r[0] = o.x.x, r[1] = o.y.x, r[2] = o.z.x, r[3] = 0;
  r[4] = o.x.y, r[5] = o.y.y, r[6] = o.z.y, r[7] = 0;
  r[8] = o.x.z, r[9] = o.y.z, r[10] = o.z.z, r[11] = 0;
}
// The inverse of toMatrix: each axis is gathered down a column, so x comes from 0, 4 and 8.
Orient fromMatrix(const dReal* r) {
  return Orient(Pt3D(r[0], r[4], r[8]), Pt3D(r[1], r[5], r[9]), Pt3D(r[2], r[6], r[10]));
}
Pt3D toPoint(const dReal* v) { return Pt3D(v[0], v[1], v[2]); }

bool isFinite(const Pt3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool isFinite(const Orient& o) { return isFinite(o.x) && isFinite(o.y) && isFinite(o.z); }

// Folds the upper 16 bits onto the lower 16: 0x00020001 becomes 0x0003. The unsigned copy keeps a
// negative mask from shifting in ones.
unsigned long categoryBits(int32_t selfmask) {
  uint32_t m = static_cast<uint32_t>(selfmask);
  return (m | (m >> 16)) & 0xffff;
}
// Folded like categoryBits, then the terrain bit is added, so no body mask can switch off contact
// with the terrain.
unsigned long collideBits(int32_t othermask) {
  uint32_t m = static_cast<uint32_t>(othermask);
  return ((m | (m >> 16)) & 0xffff) | ODEWorld::TERRAIN_CATEGORY;
}

// Only the addresses matter. A joint's kind is null, one of these three addresses or a pointer to
// a Neuro, and distinct objects cannot share an address.
const char fixedMarker = 0, solidHingeMarker = 0, solidHingeMuscleMarker = 0;

}  // namespace

const ODESegmentMap::Kind ODESegmentMap::FIXED = &fixedMarker;
const ODESegmentMap::Kind ODESegmentMap::SOLID_HINGE = &solidHingeMarker;
const ODESegmentMap::Kind ODESegmentMap::SOLID_HINGE_MUSCLE = &solidHingeMuscleMarker;

// The local static claims the slot once per process, even when several threads make the first call
// together.
int odeMechSlot() {
  static const int slot = mechUserSlots().claim();
  return slot;
}

// Claimed from the model elements' table and not the mechanical one, so the two slot numbers are
// unrelated and must not be swapped.
int odeModelSlot() {
  static const int slot = elementUserSlots().claim();
  return slot;
}

// Null for a joint that got no ODE joint of its own, such as a plain joint inside one segment.
dJointID getOdeJoint(const Joint& joint) { return static_cast<dJointID>(joint.userdata[odeModelSlot()]); }

ODEObject* getODEObject(const MechObject& body) { return static_cast<ODEObject*>(body.userData[odeMechSlot()]); }

ODESegmentMap::ODESegmentMap(Model& model, bool separateSticks)
    : partSegments(model.getPartCount(), 0),
      jointKinds(model.getJointCount(), nullptr),
      jointSegments(model.getJointCount(), 0) {
  // Kinds come first: a joint that still has none afterwards is plain and merges its two parts
  // into one segment.
  assignKinds(model);
  // Giving each remaining plain joint a kind stops the merging below, so every part ends up with
  // its own segment.
  if (separateSticks)
    for (Kind& kind : jointKinds)
      if (!kind) kind = FIXED;
  int joints = model.getJointCount();
  std::vector<int> ends1(joints), ends2(joints);
  for (int j = 0; j < joints; j++) {
    // A negative index marks an end that is not in the model; the joint then spreads nothing.
    ends1[j] = model.findPart(model.getJoint(j)->part1);
    ends2[j] = model.findPart(model.getJoint(j)->part2);
  }
  // Plain joints spread a new number to every part they reach.
  for (int i = 0; i < model.getPartCount(); i++) {
    if (partSegments[i]) continue;
    // Numbers start at 1, which leaves 0 to mean "not reached yet" here and "no segment" in
    // lookups.
    int number = ++segmentCount;
    partSegments[i] = number;
    // Joints can be listed in any order, so passes repeat until one changes nothing. With joints
    // B-C, A-B and a start at A, the first pass reaches B, the second C, and the third ends the
    // loop.
    for (bool changed = true; changed;) {
      changed = false;
      for (int j = 0; j < joints; j++) {
        if (jointKinds[j] || ends1[j] < 0 || ends2[j] < 0) continue;
        bool has1 = partSegments[ends1[j]] == number, has2 = partSegments[ends2[j]] == number;
        // Either both ends carry the number already or neither does, so there is nothing to
        // spread.
        if (has1 == has2) continue;
        partSegments[has1 ? ends2[j] : ends1[j]] = number;
        changed = true;
      }
    }
  }
  // A joint's stick belongs to the segment of its second part, so across a muscle the stick moves
  // with part2.
  for (int j = 0; j < joints; j++) jointSegments[j] = ends2[j] >= 0 ? partSegments[ends2[j]] : 0;
}

void ODESegmentMap::assignKinds(Model& model) {
  if (model.getShapeType() == Model::SHAPETYPE_BALL_AND_STICK) {
    // The first muscle in neuron order gets the joint, because one joint can hold only one kind.
    // Later ones are logged and have no ODE joint to drive.
    for (int n = 0; n < model.getNeuroCount(); n++) {
      Neuro* neuro = model.getNeuro(n);
      NeuroClass* neuroClass = neuro->getClass();
      if (!neuroClass || !neuro->joint) continue;
      if (!(neuroClass->getVisualHints() & (BEND_MUSCLE | ROTATION_MUSCLE | LINEAR_MUSCLE))) continue;
      int j = model.findJoint(neuro->joint);
      if (j < 0) continue;
      if (jointKinds[j])
        logPrintf("ODEObject", "init", LOG_WARN, "muscle \"%s\" (neuro#%d) disabled on joint#%d",
                  neuro->getDetails().c_str(), n, j);
      else
        jointKinds[j] = neuro;
    }
  } else if (model.getShapeType() == Model::SHAPETYPE_SOLIDS) {
    // Hinge shapes are marked before the neurons are read, since a muscle only upgrades a joint
    // that is already a hinge. A solid muscle on any other shape changes nothing.
    for (int j = 0; j < model.getJointCount(); j++) {
      int shape = model.getJoint(j)->shape;
      if (shape == Joint::SHAPE_HINGE_X || shape == Joint::SHAPE_HINGE_XY) jointKinds[j] = SOLID_HINGE;
    }
    for (int n = 0; n < model.getNeuroCount(); n++) {
      Neuro* neuro = model.getNeuro(n);
      NeuroClass* neuroClass = neuro->getClass();
      if (!neuroClass || !neuro->joint || !(neuroClass->getVisualHints() & SOLID_MUSCLE)) continue;
      int j = model.findJoint(neuro->joint);
      if (j >= 0 && jointKinds[j] == SOLID_HINGE) jointKinds[j] = SOLID_HINGE_MUSCLE;
    }
  }
}

// Builds one segment at a time: its mass is gathered while geometries are added.
struct ODEObject::Builder {
  ODEObject& o;
  dMass mass{};

  ODESegment* newSegment(int number) {
    // Listed before ODE is called, so an ODE error cannot lose it.
    ODESegment* segment = o.segments.emplace_back(std::make_unique<ODESegment>()).get();
    segment->number = number;
    segment->object = &o;
    o.segmentByNumber[number] = segment;
    segment->body = dBodyCreate(o.world.getODEWorldID());
    dBodySetData(segment->body, segment);
    // One Builder serves all segments, so the mass of the previous one must be dropped here.
    dMassSetZero(&mass);
    return segment;
  }

  // The body sits at the origin until finish(), so offsets are Model coordinates.
  void addGeometry(ODESegment* segment, dGeomID geom, dMass geomMass, const Pt3D& position, const Orient& rotation,
                   intptr_t code) {
    segment->geoms.push(geom);
    // A stick stores its joint index, a ball or solid its part index with PART_GEOMETRY set.
    // partAt(), firstPartOf() and countSelfCollisions() decode it.
    dGeomSetData(geom, reinterpret_cast<void*>(code));
    dGeomSetCategoryBits(geom, categoryBits(o.body.selfmask));
    dGeomSetCollideBits(geom, collideBits(o.body.othermask));
    if (o.body.isFrozen()) {
      dBodyDisable(segment->body);
      o.active = 0;
    }
    // Must come before the offset calls, because ODE accepts an offset only for a geometry that
    // has a body.
    dGeomSetBody(geom, segment->body);
    dMatrix3 r;
    toMatrix(rotation, r);
    dGeomSetOffsetPosition(geom, position.x, position.y, position.z);
    dGeomSetOffsetRotation(geom, r);
    // Turned about its own centre first and then carried to its place; the other way round the
    // rotation would swing it about the origin.
    dMassRotate(&geomMass, r);
    dMassTranslate(&geomMass, position.x, position.y, position.z);
    dMassAdd(&mass, &geomMass);
  }

  // The body moves to the centre of mass; the geometries stay where they are.
  void finish(ODESegment* segment) {
    Pt3D c(mass.c[0], mass.c[1], mass.c[2]);
    // Kept in Model coordinates; updateFromODE() measures each part's place in the segment from
    // it.
    segment->centre = c;
    dBodySetPosition(segment->body, c.x, c.y, c.z);
    // ODE wants the mass centred on the body's own origin, so it is shifted back by the amount the
    // body was moved.
    dMassTranslate(&mass, -c.x, -c.y, -c.z);
    dBodySetMass(segment->body, &mass);
    for (dGeomID geom : segment->geoms) {
      const dReal* offset = dGeomGetOffsetPosition(geom);
      // Cancels the body's move: with the centre at x = 1, a geometry at x = 3 gets offset 2 and
      // stays at 3.
      dGeomSetOffsetPosition(geom, offset[0] - c.x, offset[1] - c.y, offset[2] - c.z);
    }
    dBodySetDamping(segment->body, o.world.odeairdrag, o.world.oderotdrag);
  }

  void randomVelocity(ODESegment* segment) {
    double amount = BodyNoise::global().bnoise_vel;
    // Returns before any draw, so the shared generator's sequence is untouched when the noise is
    // off.
    if (amount <= 0) return;
    RandomGenerator& random = getRandomGenerator();
    // Each component lies within half the amount either side of zero: 0.2 gives -0.1 to 0.1.
    // Separate statements fix the order of the draws, which function arguments would not.
    double vx = (random.nextUnit() - 0.5) * amount;
    double vy = (random.nextUnit() - 0.5) * amount;
    double vz = (random.nextUnit() - 0.5) * amount;
    dBodySetLinearVel(segment->body, vx, vy, vz);
  }

  void ballAndStick();
  void solids();
  void createJoints();
};

void ODEObject::Builder::ballAndStick() {
  Model& model = o.model;
  // With a null space the geometries belong to no collision space, so a collision pass over the
  // world's space does not meet them.
  dSpaceID space = (o.body.bodyFlags & MechObject::OUTSIDE_ODE_SPACE) ? nullptr : o.world.getSpace();
  for (int g = 1; g <= o.map.getSegmentCount(); g++) {
    ODESegment* segment = nullptr;
    for (int j = 0; j < model.getJointCount(); j++) {
      if (o.map.jointSegment(j) != g) continue;
      // Made only at the first stick, so a segment without sticks reaches the ball case below with
      // no body yet.
      if (!segment) segment = newSegment(g);
      Joint* joint = model.getJoint(j);
      Pt3D s = joint->part2->p - joint->part1->p;
      // A stick of no length has no direction to look along, and would give a shape without
      // extent. The length is therefore taken after this replacement.
      if (s.length() < MIN_STICK) s = Pt3D(MIN_STICK);
      double length = s.length();
      // The same index serves the model and the mechanical joint; the constructor has checked that
      // the counts match.
      const MechJoint* mechJoint = o.body.getJoint(j);
      Orient look;
      look.lookAtDir(s, mechJoint->referenceAxis ? *mechJoint->referenceAxis : Pt3D(0, 0, 1));
      // Capsules and boxes run along their local z: the stick direction goes there.
      Orient frame(look.y, look.z, look.x);
      dGeomID geom;
      dMass stickMass;
      if (o.world.odeshape == 0) {
        geom = dCreateCapsule(space, STICK_RADIUS, length);
        dMassSetCapsule(&stickMass, STICK_DENSITY, 3, STICK_RADIUS, length);
      } else {
        double side = 2 * STICK_RADIUS;
        // A capsule's length leaves out its round caps, a box's does not. Adding the side gives
        // both the same reach: a stick of length 1 is 1.4 long either way.
        geom = dCreateBox(space, side, side, length + side);
        dMassSetBox(&stickMass, STICK_DENSITY, side, side, length + side);
      }
      // Each end takes half the stick, so a part where three sticks meet gathers three halves.
      o.massShares[model.findPart(joint->part1)] += stickMass.mass / 2;
      o.massShares[model.findPart(joint->part2)] += stickMass.mass / 2;
      addGeometry(segment, geom, stickMass, (joint->part1->p + joint->part2->p) * 0.5, frame, j);
    }
    if (segment) {
      finish(segment);
      randomVelocity(segment);
      continue;
    }
    // Reached only when no stick belongs to the segment. Parts are merged by plain joints, whose
    // sticks would be in the same segment, so exactly one part is left to find and the loop can
    // stop at it.
    for (int i = 0; i < model.getPartCount(); i++) {
      if (o.map.partSegment(i) != g) continue;
      Part* part = model.getPart(i);
      segment = newSegment(g);
      bool food = model.vis_style == "food";
      // Food takes its radius from the part, held between 0.1 and 1: a size of 2 gives 1. Other
      // parts get the fixed ball.
      double radius = food ? std::clamp(part->size, 0.1, 1.0) : BALL_RADIUS;
      dMass ballMass;
      dMassSetSphere(&ballMass, food ? FOOD_DENSITY : BALL_DENSITY, radius);
      o.massShares[i] += ballMass.mass;
      addGeometry(segment, dCreateSphere(space, radius), ballMass, part->p, part->o, i | PART_GEOMETRY);
      finish(segment);
      break;
    }
  }
}

void ODEObject::Builder::solids() {
  Model& model = o.model;
  // The OUTSIDE_ODE_SPACE flag is not consulted for solids; they go into the world's space.
  dSpaceID space = o.world.getSpace();
  for (int g = 1; g <= o.map.getSegmentCount(); g++) {
    ODESegment* segment = nullptr;
    for (int i = 0; i < model.getPartCount(); i++) {
      if (o.map.partSegment(i) != g) continue;
      // All parts merged by plain joints add their geometry to one body, which is finished after
      // the last of them.
      if (!segment) segment = newSegment(g);
      Part* part = model.getPart(i);
      const Pt3D& sc = part->scale;
      dGeomID geom;
      dMass partMass;
      Orient rotation = part->o;
      switch (part->shape) {
        case Part::SHAPE_CUBOID:
          // The scale holds half sizes while ODE takes full side lengths, hence the doubling.
          geom = dCreateBox(space, 2 * sc.x, 2 * sc.y, 2 * sc.z);
          dMassSetBox(&partMass, SOLID_DENSITY, 2 * sc.x, 2 * sc.y, 2 * sc.z);
          break;
        case Part::SHAPE_CYLINDER: {
          // ODE's cylinder is round, so the two cross scales are averaged: 1 and 2 give a radius
          // of 1.5. The cast rounds the result to single precision.
          double radius = static_cast<float>((sc.y + sc.z) / 2);
          double length = static_cast<float>(2 * sc.x);
          geom = dCreateCylinder(space, radius, length);
          dMassSetCylinder(&partMass, SOLID_DENSITY, 3, radius, length);
          // The cylinder's axis (local z) along the Part's x axis.
          part->o.transformOrient(rotation, Orient(Pt3D(0, M_PI / 2, 0)));
          break;
        }
        case Part::SHAPE_ELLIPSOID: {
          // Approximated by a sphere of the mean half axis: scales 1, 2 and 3 give a radius of 2.
          double radius = static_cast<float>((sc.x + sc.y + sc.z) / 3);
          geom = dCreateSphere(space, radius);
          dMassSetSphere(&partMass, ELLIPSOID_DENSITY, radius);
          break;
        }
        default:  // not a solid shape (the model checks keep these out): a plain ball
          geom = dCreateSphere(space, BALL_RADIUS);
          dMassSetSphere(&partMass, BALL_DENSITY, BALL_RADIUS);
          break;
      }
      // Without its share a solid part would float weightless in water.
      o.massShares[i] += partMass.mass;
      addGeometry(segment, geom, partMass, part->p, rotation, i | PART_GEOMETRY);
    }
    if (segment) {
      finish(segment);
      randomVelocity(segment);
    }
  }
}

// Must run once every segment is finished and before any body moves. ODE stores anchors and axes
// relative to the bodies' present pose, and only at this point do world and Model coordinates
// agree.
void ODEObject::Builder::createJoints() {
  Model& model = o.model;
  dWorldID world = o.world.getODEWorldID();
  for (int j = 0; j < model.getJointCount(); j++) {
    Joint* joint = model.getJoint(j);
    // Cleared before any of the skips below, so a joint that gets nothing does not keep a pointer
    // from elsewhere.
    joint->userdata[odeModelSlot()] = nullptr;
    ODESegmentMap::Kind kind = o.map.jointKind(j);
    if (!kind) continue;
    ODESegment* s1 = o.segmentForNumber(o.map.partSegment(model.findPart(joint->part1)));
    ODESegment* s2 = o.segmentForNumber(o.map.partSegment(model.findPart(joint->part2)));
    // Both ends can lie in one segment when other plain joints already tie them together. There is
    // then nothing to move, and the joint stays without an ODE joint.
    if (!s1 || !s2 || s1 == s2) continue;
    const Part& p1 = *joint->part1;
    const Part& p2 = *joint->part2;
    dJointID created = nullptr;
    if (kind == ODESegmentMap::FIXED) {
      created = dJointCreateFixed(world, nullptr);
      dJointAttach(created, s1->body, s2->body);
      // Needs the bodies attached first, as it records their present relative pose as the one to
      // hold.
      dJointSetFixed(created);
    } else if (kind == ODESegmentMap::SOLID_HINGE || kind == ODESegmentMap::SOLID_HINGE_MUSCLE) {
      Orient hinge;
      // hinge_rot and hinge_pos are given in the first part's frame; this line and the next bring
      // them into Model coordinates.
      p1.o.transformOrient(hinge, Orient(joint->hinge_rot));
      Pt3D anchor = p1.p + p1.o.transform(joint->hinge_pos);
      if (joint->shape == Joint::SHAPE_HINGE_X) {
        created = dJointCreateHinge(world, nullptr);
        dJointAttach(created, s1->body, s2->body);
        dJointSetHingeAnchor(created, anchor.x, anchor.y, anchor.z);
        dJointSetHingeAxis(created, hinge.x.x, hinge.x.y, hinge.x.z);
        // ODE counts the angle from the pose in which the anchor and axis were set, so the limits
        // are relative to the creature as modelled.
        dJointSetHingeParam(created, dParamLoStop, joint->hinge_limit_x[0]);
        dJointSetHingeParam(created, dParamHiStop, joint->hinge_limit_x[1]);
      } else if (joint->shape == Joint::SHAPE_HINGE_XY) {
        created = dJointCreateUniversal(world, nullptr);
        dJointAttach(created, s1->body, s2->body);
        dJointSetUniversalAnchor(created, anchor.x, anchor.y, anchor.z);
        dJointSetUniversalAxis1(created, hinge.x.x, hinge.x.y, hinge.x.z);
        dJointSetUniversalAxis2(created, hinge.y.x, hinge.y.y, hinge.y.z);
        dJointSetUniversalParam(created, dParamLoStop, joint->hinge_limit_x[0]);
        dJointSetUniversalParam(created, dParamHiStop, joint->hinge_limit_x[1]);
        dJointSetUniversalParam(created, dParamLoStop2, joint->hinge_limit_y[0]);
        dJointSetUniversalParam(created, dParamHiStop2, joint->hinge_limit_y[1]);
      }
      // fixSolidHinges() reads this to tell hinges with a muscle from those that swing freely.
      if (created) dJointSetData(created, const_cast<void*>(kind));
    } else {
      // The markers have been handled above, so what is left is the muscle's Neuro.
      const Neuro* muscle = static_cast<const Neuro*>(kind);
      int hints = const_cast<Neuro*>(muscle)->getClass()->getVisualHints();
      if (hints & (BEND_MUSCLE | ROTATION_MUSCLE)) {
        // Bending turns about the first part's z axis, rotation about the second part's x axis.
        // Bending wins when a class has both hints.
        const Pt3D& axis = (hints & BEND_MUSCLE) ? p1.o.z : p2.o.x;
        created = dJointCreateHinge(world, nullptr);
        dJointAttach(created, s1->body, s2->body);
        dJointSetHingeAnchor(created, p1.p.x, p1.p.y, p1.p.z);
        dJointSetHingeAxis(created, axis.x, axis.y, axis.z);
        // ODE applies stops only inside this range, so at plus and minus pi the hinge can turn all
        // the way round.
        dJointSetHingeParam(created, dParamLoStop, -M_PI);
        dJointSetHingeParam(created, dParamHiStop, M_PI);
        // Allows the joint's motor this much torque. Its target speed is 0 until one is set, so an
        // undriven muscle resists turning.
        dJointSetHingeParam(created, dParamFMax, MUSCLE_FMAX);
      } else if (hints & LINEAR_MUSCLE) {
        created = dJointCreateSlider(world, nullptr);
        dJointAttach(created, s1->body, s2->body);
        dJointSetSliderAxis(created, p2.o.x.x, p2.o.x.y, p2.o.x.z);
        // The slide may go half the joint's x extent either way: with d.x = 2 it runs from -1 to 1
        // around the built position.
        dJointSetSliderParam(created, dParamLoStop, -0.5 * joint->d.x);
        dJointSetSliderParam(created, dParamHiStop, 0.5 * joint->d.x);
      }
      if (created) dJointSetData(created, const_cast<Neuro*>(muscle));
    }
    if (created) o.joints.push(created);
    // The joint list and this pointer refer to the same ODE joint, so forgetModelJoints() has to
    // clear this one before the joint is destroyed.
    joint->userdata[odeModelSlot()] = created;
  }
}

// The initialisers lean on each other: massShares is sized from model and segmentByNumber from
// map, so the members must stay declared in that order. The extra entry in segmentByNumber lets
// segment numbers, which start at 1, index it directly.
ODEObject::ODEObject(ODEWorld& world, CreatMechObject& body)
    : world(world),
      map(*body.getModel(), world.odesepsticks == 1),
      body(body),
      model(*body.getModel()),
      massShares(model.getPartCount(), 0.0),
      segmentByNumber(map.getSegmentCount() + 1, nullptr) {
  FPTrapGuard guard;
  selfCollisions = body.selfCollisions;
  body.updateBoundingBox();
  // A body that does not mirror its Model (one that failed to build) gets no ODE bodies.
  if (!body.isBuilt() || body.getPartCount() != model.getPartCount() || body.getJointCount() != model.getJointCount())
    return;
  // An ODE error thrown out of the building ends the constructor without the
  // destructor: what ODE made so far goes with it. Another ODE error on the way
  // leaves the rest to the world's end; the members free our own parts.
  try {
    Builder builder{*this};
    if (model.getShapeType() == Model::SHAPETYPE_BALL_AND_STICK)
      builder.ballAndStick();
    else if (model.getShapeType() == Model::SHAPETYPE_SOLIDS)
      builder.solids();
    // Comes after the segments, because each joint attaches to bodies that must already stand at
    // their centres of mass.
    builder.createJoints();
    for (int i = 0; i < model.getPartCount(); i++) {
      double partMass = model.getPart(i)->mass;
      // From here a share is the ODE mass per unit of Model mass: 4 gathered on a part of mass 2
      // becomes 2. A massless part keeps its raw ODE mass, which avoids a division by zero.
      if (partMass != 0) massShares[i] /= partMass;
    }
    releaseFixedJoints();
    if (joints.size() > 0) fixSolidHinges();
  } catch (...) {
    destroyBuilt();
    throw;
  }
}

// Makes no ODE call: the bodies and joints need destroyBuilt() or the end of the ODE world. The
// model must still be alive, as its joints are written here.
ODEObject::~ODEObject() { forgetModelJoints(); }

// After this getOdeJoint() answers null for every joint of the model, so nobody reaches an ODE
// joint that is about to go.
void ODEObject::forgetModelJoints() {
  for (int j = 0; j < model.getJointCount(); j++) model.getJoint(j)->userdata[odeModelSlot()] = nullptr;
}

void ODEObject::destroyBuilt() {
  forgetModelJoints();
  // Done while the ordinary joints still exist, because it also enables them again.
  releaseFixedJoints();
  // Each leaves its list before ODE ends it: after an ODE error half-way the lists hold only what ODE still has.
  while (!segments.empty()) {
    ODESegment& segment = *segments.front();
    while (segment.geoms.size() > 0) {
      dGeomID geom = segment.geoms[0];
      segment.geoms.remove(0);
      dGeomDestroy(geom);
    }
    // Copied out first, since erasing the list entry frees the segment. It is null when ODE failed
    // while creating the body.
    dBodyID body = segment.body;
    segmentByNumber[segment.number] = nullptr;
    segments.erase(segments.begin());
    if (body) dBodyDestroy(body);
  }
  // ODE only detaches the joints of a destroyed body and does not free them, so these handles are
  // still valid here.
  while (joints.size() > 0) {
    dJointID joint = joints[0];
    joints.remove(0);
    dJointDestroy(joint);
  }
}

// Number 0, a number out of range and a segment that was never built or is already destroyed all
// give null.
ODESegment* ODEObject::segmentForNumber(int number) const {
  return number > 0 && number < static_cast<int>(segmentByNumber.size()) ? segmentByNumber[number] : nullptr;
}

// The part is found by its address, which costs a pass over the parts; code that has the index
// should ask the map directly.
ODESegment* ODEObject::segmentOf(const MechPart& part) const {
  for (int i = 0; i < body.getPartCount() && i < static_cast<int>(massShares.size()); i++)
    if (body.getPart(i) == &part) return segmentForNumber(map.partSegment(i));
  return nullptr;
}

bool ODEObject::segmentsUnmoved() {
  // The byte comparison and copy below need ODE built with double precision.
  static_assert(sizeof(dReal) == sizeof(double));
  bool unmoved = true;
  // Runs through all segments even after one has moved, because each record must be brought up to
  // date. A second call without a step between therefore reports no movement.
  for (const std::unique_ptr<ODESegment>& segment : segments) {
    const dReal* p = dBodyGetPosition(segment->body);
    const dReal* r = dBodyGetRotation(segment->body);
    // Bit for bit: any change at all, even -0 for 0, updates the parts as before.
    if (std::memcmp(p, segment->seenPosition, sizeof segment->seenPosition) != 0 ||
        std::memcmp(r, segment->seenRotation, sizeof segment->seenRotation) != 0) {
      std::memcpy(segment->seenPosition, p, sizeof segment->seenPosition);
      std::memcpy(segment->seenRotation, r, sizeof segment->seenRotation);
      unmoved = false;
    }
  }
  return unmoved;
}

// Tells whether anything has changed the parts since updateFromODE() last wrote them, for example
// by moving one directly.
bool ODEObject::partsAsPlaced() const {
  for (size_t i = 0; i < placements.size(); i++) {
    const MechPart& mech = *body.getPart(static_cast<int>(i));
    const PartPlacement& placed = placements[i];
    if (!sameBits(mech.pos, placed.pos) || !sameBits(mech.v, placed.v) || !sameBits(mech.orient.x, placed.orient.x) ||
        !sameBits(mech.orient.y, placed.orient.y) || !sameBits(mech.orient.z, placed.orient.z))
      return false;
  }
  return true;
}

void ODEObject::updateFromODE() {
  const bool unmoved = segmentsUnmoved();
  // Takes two updates to get here after a stop. The first unmoved one still has old velocities to
  // replace and computes zeros, which sets partsAtRest; the next can skip the work.
  if (unmoved && partsAtRest && partsAsPlaced()) {
    // The same inputs would give the same positions and zero velocities: the parts and the box stand.
    body.changeCounter++;
    return;
  }
  bool everyPartStill = true;  // placed, with no velocity
  int count = std::min(body.getPartCount(), model.getPartCount());
  placements.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; i++) {
    ODESegment* segment = segmentForNumber(map.partSegment(i));
    if (!segment) {
      // A part without a segment of its own rides on a neighbour's.
      for (int j = 0; j < model.getJointCount() && !segment; j++) {
        Joint* joint = model.getJoint(j);
        Part* other = joint->part1 == model.getPart(i) ? joint->part2 : joint->part2 == model.getPart(i) ? joint->part1
                                                                                                           : nullptr;
        if (!other) continue;
        int number = map.partSegment(model.findPart(other));
        // The neighbour's number is stored in the map, so the search is not repeated and forces on
        // the part reach the same segment.
        if ((segment = segmentForNumber(number))) map.setPartSegment(i, number);
      }
      if (!segment) {
        logPrintf("ODEObject", "updateFromODE", LOG_ERROR, "cannot convert this Model to ODE");
        // Keeps partsAtRest false, so the next update does the full pass again.
        everyPartStill = false;
        continue;
      }
    }
    const Part& part = *model.getPart(i);
    Pt3D p = toPoint(dBodyGetPosition(segment->body));
    Orient o = fromMatrix(dBodyGetRotation(segment->body));
    // The part keeps its Model offset from the centre, turned with the body. Centre x = 1 and part
    // x = 3 give offset 2; with the body at (5,0,0) turned 90 degrees about z, the part is at
    // (5,2,0).
    Pt3D position = p + o.transform(part.p - segment->centre);
    MechPart& mech = *body.getPart(i);
    // The velocity is the distance moved since the last update, so it must be taken before pos is
    // overwritten.
    mech.v = position - mech.pos;
    mech.pos = position;
    o.transformOrient(mech.orient, part.o);
    placements[static_cast<size_t>(i)] = {mech.pos, mech.v, mech.orient};
    everyPartStill = everyPartStill && sameBits(mech.v, Pt3D());
  }
  // The parts have new positions, so the stored bounding box no longer holds and is marked stale.
  body.objectFlags &= static_cast<uint8_t>(~MechObject::BOX_VALID);
  body.changeCounter++;
  partsAtRest = unmoved && everyPartStill;
}

// Two passes: drag on the sticks, then weight and buoyancy on the parts. Both read the MechParts'
// positions and velocities, so these must be current from updateFromODE().
void ODEObject::applyWaterForces() {
  double w = world.getMechWorld().waterLevel;
  double wd = world.odewaterdrag, wb = world.odewaterbuoy;
  if (wd > 0) {
    for (int j = 0; j < body.getJointCount(); j++) {
      MechJoint& joint = *body.getJoint(j);
      if (!joint.part1 || !joint.part2) continue;
      MechPart& a = *joint.part1;
      MechPart& b = *joint.part2;
      // The lowest point of the lower end's water ball; if even that is above the surface, the
      // stick is dry.
      double low = std::min(a.pos.z, b.pos.z) - WATER_RADIUS;
      double dz = std::fabs(a.pos.z - b.pos.z);
      if (low > w) continue;
      Pt3D s = a.pos - b.pos;
      double s2 = s.x * s.x + s.y * s.y + s.z * s.z;
      // Guards the division by s2 below, and such a short stick has no usable direction.
      if (s2 < 0.001) continue;
      // How far each end is under, from 0 to 1. With the surface at 0, the lower end at 0 and the
      // other 0.61 higher, low is -0.195: the lower end gets 0.195 / 0.39 = 0.5, the upper 0.195 /
      // 1.0 = 0.195.
      double tLow = w > low + WATER_DEPTH ? 1 : (w - low) / WATER_DEPTH;
      double tHigh = w > low + dz + WATER_DEPTH ? 1 : (w - low) / (dz + WATER_DEPTH);
      bool aLower = a.pos.z <= b.pos.z;
      struct End {
        MechPart& part;
        double t;
      };
      for (const End& end : {End{aLower ? a : b, tLow}, End{aLower ? b : a, tHigh}}) {
        ODESegment* segment = segmentOf(end.part);
        // Drag does not wake a disabled body, so a resting one stays at rest.
        if (!segment || !dBodyIsEnabled(segment->body)) continue;
        double k = wd / world.odestep * end.t;
        const Pt3D& v = end.part.v;
        // Motion along the stick is taken out, so only sideways motion is resisted. For s =
        // (2,0,0) and v = (1,3,0) this is 0.5, which removes (1,0,0) and leaves (0,3,0).
        double along = (v.x * s.x + v.y * s.y + v.z * s.z) / s2;
        Pt3D q = (v - s * along) * k;
        if (q.length() < MIN_WATER_FORCE) continue;
        dBodyAddForceAtPos(segment->body, -q.x, -q.y, -q.z, end.part.pos.x, end.part.pos.y, end.part.pos.z);
        dBodyEnable(segment->body);
      }
    }
  }
  int count = std::min(body.getPartCount(), static_cast<int>(massShares.size()));
  for (int i = 0; i < count; i++) {
    MechPart& part = *body.getPart(i);
    ODESegment* segment = segmentForNumber(map.partSegment(i));
    if (!segment) continue;
    // How deep the bottom of the part's water ball lies below the surface; negative when the part
    // is clear of it.
    double depth = w - part.pos.z + WATER_RADIUS;
    // The weight applies above the surface too. Buoyancy grows until the ball is covered: share 2,
    // m 1, wb 1, vol 3 and depth 0.195 give -2 + 6 * 0.5 = 1, a net push upwards.
    double f = -massShares[i] * part.m;
    if (depth > 0 && wb > 0) f += massShares[i] * wb * part.vol * std::min(WATER_DEPTH, depth) / WATER_DEPTH;
    if (std::fabs(f) < MIN_WATER_FORCE) continue;
    dBodyAddForceAtPos(segment->body, 0, 0, f, part.pos.x, part.pos.y, part.pos.z);
    dBodyEnable(segment->body);
  }
}

// ODE aborts on bodies it cannot place, so non-finite requests leave the
// segments where they are (the parts return to them after the next step).
void ODEObject::move(const Pt3D& shift) {
  if (!isFinite(shift)) {
    logPrintf("ODEObject", "move", LOG_ERROR, "invalid shift (%g,%g,%g) ignored", shift.x, shift.y, shift.z);
    return;
  }
  // Only the ODE bodies move here. The MechParts follow in updateFromODE(), where a part that the
  // caller has not shifted as well gets the shift as its velocity.
  for (const std::unique_ptr<ODESegment>& segment : segments) {
    const dReal* p = dBodyGetPosition(segment->body);
    dBodySetPosition(segment->body, p[0] + shift.x, p[1] + shift.y, p[2] + shift.z);
  }
}

void ODEObject::rotate(const Pt3D& centre, const Orient& rotation) {
  if (!isFinite(centre) || !isFinite(rotation)) {
    logPrintf("ODEObject", "rotate", LOG_ERROR, "invalid rotation about (%g,%g,%g) ignored", centre.x, centre.y,
              centre.z);
    return;
  }
  for (const std::unique_ptr<ODESegment>& segment : segments) {
    // The body is carried round the given centre, and below it is also turned by the same
    // rotation, so the segments keep their places relative to each other.
    Pt3D p = centre + rotation.transform(toPoint(dBodyGetPosition(segment->body)) - centre);
    dBodySetPosition(segment->body, p.x, p.y, p.z);
    Orient turned;
    rotation.transformOrient(turned, fromMatrix(dBodyGetRotation(segment->body)));
    dMatrix3 r;
    toMatrix(turned, r);
    dBodySetRotation(segment->body, r);
  }
}

// Folds the masks exactly as addGeometry() does, so later changes act like masks set before
// building.
void ODEObject::setCollisionMasks(int32_t selfmask, int32_t othermask) {
  for (const std::unique_ptr<ODESegment>& segment : segments)
    for (dGeomID geom : segment->geoms) {
      dGeomSetCategoryBits(geom, categoryBits(selfmask));
      dGeomSetCollideBits(geom, collideBits(othermask));
    }
}

void ODEObject::setFrozen(bool frozen) {
  active = frozen ? 0 : 1;
  for (const std::unique_ptr<ODESegment>& segment : segments) {
    if (frozen) {
      // The speeds are cleared before disabling; otherwise the body would go on with its old
      // motion when it is enabled again.
      dBodySetLinearVel(segment->body, 0, 0, 0);
      dBodySetAngularVel(segment->body, 0, 0, 0);
      dBodyDisable(segment->body);
    } else {
      dBodyEnable(segment->body);
    }
  }
}

int ODEObject::countSelfCollisions() {
  FPTrapGuard guard;
  ODELibrary::prepareThread();
  struct Stick {
    dGeomID geom;
    const Joint* joint;
  };
  std::vector<Stick> sticks;
  for (const std::unique_ptr<ODESegment>& segment : segments)
    for (dGeomID geom : segment->geoms) {
      intptr_t code = reinterpret_cast<intptr_t>(dGeomGetData(geom));
      // Balls and solids are left out; only stick geometries are tested against each other.
      if (code & PART_GEOMETRY) continue;
      sticks.push_back({geom, code < model.getJointCount() ? model.getJoint(static_cast<int>(code)) : nullptr});
    }
  int count = 0;
  for (size_t a = 0; a < sticks.size(); a++) {
    // dCollide skips geometries of one body, so this one leaves its body for
    // the test; its offset goes with it and is put back after.
    dGeomID geom = sticks[a].geom;
    dBodyID owner = dGeomGetBody(geom);
    Pt3D offset = toPoint(dGeomGetOffsetPosition(geom));
    dMatrix3 rotation;
    const dReal* offsetRotation = dGeomGetOffsetRotation(geom);
    // Copied by value, because detaching the geometry drops the offset that ODE's pointer refers
    // to. The 12 entries are the three rows of four.
    std::copy(offsetRotation, offsetRotation + 12, rotation);
    dGeomSetBody(geom, nullptr);
    double box[6];
    dGeomGetAABB(geom, box);
    // Starting after a tests each pair once and never a stick against itself.
    for (size_t b = a + 1; b < sticks.size(); b++) {
      const Joint* ja = sticks[a].joint;
      const Joint* jb = sticks[b].joint;
      // Sticks that share a part meet there by construction, so they do not count as colliding.
      if (!ja || !jb || ja->part1 == jb->part1 || ja->part1 == jb->part2 || ja->part2 == jb->part1 ||
          ja->part2 == jb->part2)
        continue;
      double other[6];
      dGeomGetAABB(sticks[b].geom, other);
      // ODE lists a box as minimum and maximum per axis. A gap on one axis rules out contact and
      // saves the dearer dCollide call.
      bool overlap = true;
      for (int axis = 0; axis < 3; axis++)
        if (box[2 * axis] > other[2 * axis + 1] || other[2 * axis] > box[2 * axis + 1]) overlap = false;
      dContactGeom contact;
      // One contact is enough to ask for, as the result counts touching pairs and not contact
      // points.
      if (overlap && dCollide(geom, sticks[b].geom, 1, &contact, sizeof(dContactGeom)) > 0) count++;
    }
    // The body goes back first, since the offset can be set only on an attached geometry.
    dGeomSetBody(geom, owner);
    dGeomSetOffsetPosition(geom, offset.x, offset.y, offset.z);
    dGeomSetOffsetRotation(geom, rotation);
  }
  return count;
}

void ODEObject::applyForce(const MechPart& part, const Pt3D& f) {
  ODESegment* segment = segmentOf(part);
  if (!segment) return;
  if (!isFinite(f)) {
    logPrintf("ODEObject", "applyForce", LOG_ERROR, "invalid force (%g,%g,%g) ignored", f.x, f.y, f.z);
    return;
  }
  // Scaled with the step length: with odestep 0.02, a force of 3 becomes 3 * 100 * 0.02 = 6.
  Pt3D force = f * (APPLIED_FORCE_SCALE * world.odestep);
  dBodyAddForceAtPos(segment->body, force.x, force.y, force.z, part.pos.x, part.pos.y, part.pos.z);
  // ODE does not move a disabled body whatever force it has, so a resting one must be woken.
  dBodyEnable(segment->body);
}

MechPart* ODEObject::partAt(dGeomID geom, const Pt3D& position) const {
  intptr_t code = reinterpret_cast<intptr_t>(dGeomGetData(geom));
  if (code & PART_GEOMETRY) {
    int i = static_cast<int>(code & ~PART_GEOMETRY);
    return i < body.getPartCount() ? body.getPart(i) : nullptr;
  }
  if (code >= body.getJointCount()) return nullptr;
  const MechJoint& joint = *body.getJoint(static_cast<int>(code));
  Pt3D d1 = position - joint.part1->pos, d2 = position - joint.part2->pos;
  // A contact on a stick is credited to the nearer end; at equal distances part2 gets it.
  return d1.length() < d2.length() ? joint.part1 : joint.part2;
}

// For use without a contact position: a stick then stands for the first part of its joint.
MechPart* ODEObject::firstPartOf(dGeomID geom) const {
  intptr_t code = reinterpret_cast<intptr_t>(dGeomGetData(geom));
  if (code & PART_GEOMETRY) {
    int i = static_cast<int>(code & ~PART_GEOMETRY);
    return i < body.getPartCount() ? body.getPart(i) : nullptr;
  }
  return code < body.getJointCount() ? body.getJoint(static_cast<int>(code))->part1 : nullptr;
}

void ODEObject::fixSolidHinges() {
  // Overwrites the handle, so an earlier group must already be released, as refix() does.
  fixedJoints = dJointGroupCreate(0);
  for (dJointID joint : joints) {
    // Only hinges with a muscle are locked; plain solid hinges stay free to swing.
    if (dJointGetType(joint) == dJointTypeFixed || dJointGetData(joint) != ODESegmentMap::SOLID_HINGE_MUSCLE) continue;
    dJointID fixed = dJointCreateFixed(world.getODEWorldID(), fixedJoints);
    dJointAttach(fixed, dJointGetBody(joint, 0), dJointGetBody(joint, 1));
    dJointSetFixed(fixed);
    // The fixed joint now holds both bodies, so the hinge is switched off and does not act on the
    // same pair as well.
    dJointDisable(joint);
  }
}

void ODEObject::releaseFixedJoints() {
  if (!fixedJoints) return;
  // Destroying the group ends every fixed joint made in it, so they need no list of their own.
  dJointGroupDestroy(fixedJoints);
  fixedJoints = nullptr;
  for (dJointID joint : joints)
    if (dJointGetType(joint) != dJointTypeFixed) dJointEnable(joint);
}

// The new fixed joints take the pose the bodies have now, so this is the way to make muscle hinges
// hold a changed pose.
void ODEObject::refix() {
  releaseFixedJoints();
  if (joints.size() > 0) fixSolidHinges();
}

// Sets the same two values as finish(), for drag settings that changed after the body was built.
void ODEObject::applyDamping() {
  for (const std::unique_ptr<ODESegment>& segment : segments)
    dBodySetDamping(segment->body, world.odeairdrag, world.oderotdrag);
}
