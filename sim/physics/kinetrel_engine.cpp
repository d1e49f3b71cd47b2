// sim/physics/kinetrel_engine.cpp - KinetrelEngine: joint springs, part pushes, surfaces, integration.
//
// Angles, angular velocities and torques follow Orient::rotate's convention,
// whose y rotation turns the x axis towards +z: written with the ordinary
// cross product, the engine's torque is (τx, -τy, τz) of the physical one.
#include "sim/physics/kinetrel_engine_internal.h"

#include "foundation/math/random_generator.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "sim/world/surface.h"
#include <algorithm>
#include <cmath>

namespace {

// Advances the bodies by one step: joint springs, collisions between bodies and surface contact
// add up forces and torques on the parts, then integrate() turns them into velocities and
// positions. The passes before it move no part, so they all see the same positions. The world's
// grid links the steps: it is refreshed at the start, supplies the pairs to test, and is updated
// for each body that has moved.
constexpr double JOINT_STIFFNESS = 0.15;
constexpr double JOINT_DAMPING = 0.1;
constexpr double JOINT_TORQUE = 0.2;
constexpr double WATER_DRAG = 0.2;
constexpr double SHORTEST_DRAGGED_STICK2 = 0.001;  // squared length
constexpr double GRAVITY_PER_STEP = 0.005;
constexpr double BUOYANCY_DEPTH = 0.1;  // deeper parts float no harder
constexpr double SURFACE_SPRING = 0.5;
constexpr double CONTACT_DAMPING = 0.5;  // velocity factor while a part keeps touching
constexpr double TIED_PUSH = 1.16;       // per axis, for parts (almost) at one point
// The low 16 bits of a pair's mask ask for parts to be pushed apart, the high 16 bits for touching
// pairs to be recorded.
constexpr uint32_t STANDARD_MASK = 0x0000ffffu;
constexpr uint32_t CUSTOM_MASK = 0xffff0000u;
constexpr uint8_t TOUCHING = 1;
constexpr uint8_t TOUCHED_BEFORE = 2;

Pt3D cross(const Pt3D& a, const Pt3D& b) {
  Pt3D c;
  c.vectorProduct(a, b);
  return c;
}

// A bit survives when one body has it in selfmask and the other in othermask, in either direction,
// so the order of a and b does not matter. If the only match is 0x10000, contacts are recorded but
// nothing is pushed.
uint32_t collisionMask(const MechObject& a, const MechObject& b) {
  auto self = [](const MechObject& o) { return static_cast<uint32_t>(o.selfmask); };
  auto other = [](const MechObject& o) { return static_cast<uint32_t>(o.othermask); };
  return (self(a) & other(b)) | (other(a) & self(b));
}

// v / m; a script may write a part's mass, and a zero mass feels nothing instead of dividing by zero.
Pt3D perMass(const Pt3D& v, double m) { return m != 0 ? Pt3D(v.x / m, v.y / m, v.z / m) : Pt3D(0, 0, 0); }

// Water drag on one end of a joint: the velocity across the stick is braked.
void addWaterDrag(const MechPart& end, const Pt3D& stick, Pt3D& force) {
  double length2 = stick * stick;
  // Keeps the division below away from sticks of almost no length; the negated form also stops on
  // NaN.
  if (!(length2 >= SHORTEST_DRAGGED_STICK2)) return;
  // The part of the velocity along the stick, which is not braked. For a stick (1, 0, 0) and
  // velocity (0.3, 0.2, 0) only the 0.2 across counts, giving a drag of -0.04 in y.
  Pt3D along = stick * ((end.v * stick) / length2);
  force -= (end.v - along) * WATER_DRAG;
}

}  // namespace

void KinetrelEngine::addBody(MechObject& body) {
  if (body.isCollidable()) world.grid.add(&body);
}

void KinetrelEngine::removeBody(MechObject& body) {
  // Asks for the actual registration, not the masks, so a body is removed only from the grid that
  // holds it.
  if (body.grid == &world.grid) world.grid.remove(&body);
}

void KinetrelEngine::collisionMasksChanged(MechObject& body, bool wasCollidable) {
  if (wasCollidable == body.isCollidable()) return;
  if (body.isCollidable())
    world.grid.add(&body);
  else
    world.grid.remove(&body);
}

void KinetrelEngine::applyForce(MechPart& part, const Pt3D& f) { part.applyImpulse(f); }

double KinetrelEngine::castRay(const Pt3D& point, const Pt3D& direction, const MechObject*, double range) {
  return world.rayIntersect(point, direction, nullptr, range);
}

double KinetrelEngine::getPartContact(const MechPart& part) const {
  // While touching, the distance from the part to its friction anchor; -1 means no contact.
  return (part.contact & TOUCHING) ? (part.pos - part.anchor).length() : -1;
}

void KinetrelEngine::step() {
  applyJointForces();
  collideBodies();
  applySurfaceForces();
  // Runs after all forces are summed and before they are used, so a change a callback makes to a
  // part's force still counts in this step.
  world.stepCallbacks.action(0);
  integrate();
}

void KinetrelEngine::applyJointForces() {
  // collideBodies() walks the occupied cells, so newly added bodies and a changed layout must be
  // taken in before it runs.
  world.grid.refresh();
  world.collidedBodies.clear();
  for (MechObject* body : world.getBodies()) body->beginStep();
  for (MechObject* body : world.getBodies()) {
    for (int i = 0; i < body->getJointCount(); i++) {
      MechJoint& j = *body->getJoint(i);
      if (!j.part1 || !j.part2) continue;  // a bare joint of a hand-made body
      MechPart& p1 = *j.part1;
      MechPart& p2 = *j.part2;
      Orient& d = j.worldOrient;
      p1.orient.transformOrient(d, j.rotationMatrix);
      // Where the joint wants p2 to be; e below is how far p2 is from there.
      Pt3D target = p1.pos + d.transform(j.delta);
      Pt3D e = target - p2.pos;
      // All three are zero when p2 has exactly the orientation the joint asks for.
      Pt3D axisError[3] = {p2.orient.x - d.x, p2.orient.y - d.y, p2.orient.z - d.z};

      // A spring plus damping on the change of the error since the last step, so positionError may
      // be overwritten only afterwards. With stif 1, an error of 0.1 that was 0.08 gives 0.015 +
      // 0.002 = 0.017.
      Pt3D f = e * (JOINT_STIFFNESS * j.stif) + (e - j.positionError) * JOINT_DAMPING;
      j.positionError = e;
      Pt3D damped[3];
      for (int a = 0; a < 3; a++) {
        damped[a] = axisError[a] + (axisError[a] - j.axisErrors[a]) * JOINT_DAMPING;
        j.axisErrors[a] = axisError[a];
      }
      // Crossing a wanted axis with its error equals crossing it with the actual axis, as its
      // product with itself is zero. Leaving damping aside, a twist of 0.1 about one axis shows in
      // the other two and gives about 0.2, so a torque of about 0.04. The sign of y differs
      // because of the rotation convention above.
      Pt3D s = cross(d.x, damped[0]) + cross(d.y, damped[1]) + cross(d.z, damped[2]);
      Pt3D t(-JOINT_TORQUE * s.x, JOINT_TORQUE * s.y, -JOINT_TORQUE * s.z);

      Pt3D b = d.revTransform(p2.orient.x);
      double rx = j.rotation.x;
      j.load = Pt3D(-(p2.orient.z * d.y), 0, std::cos(rx) * b.y - std::sin(rx) * b.z);

      // Equal and opposite until drag is added; each end under water is braked by its own
      // velocity, so the two may then differ.
      Pt3D f1 = -f, f2 = f;
      if (p1.pos.z < world.waterLevel || p2.pos.z < world.waterLevel) {
        Pt3D stick = p1.pos - p2.pos;
        if (p1.pos.z < world.waterLevel) addWaterDrag(p1, stick, f1);
        if (p2.pos.z < world.waterLevel) addWaterDrag(p2, stick, f2);
      }
      // The force on p1 is applied at the wanted position of p2, the one on p2 at its own
      // position.
      p1.addForceAtPoint(target, f1, -t);
      p2.addForceAtPoint(p2.pos, f2, t);
    }
  }
}

void KinetrelEngine::collideBodies() {
  const PtrListTempl<CollisionGrid::Cell*>& cells = world.grid.getOccupiedCells();
  for (int c = 0; c < cells.size(); c++) {
    const PtrListTempl<QMObject*>& inCell = cells[c]->bodies;
    for (int i = 0; i < inCell.size(); i++) {
      MechObject& a = *static_cast<MechObject*>(inCell[i]);
      if (!a.isCollidable()) continue;
      for (int k = i + 1; k < inCell.size(); k++) {
        MechObject& b = *static_cast<MechObject*>(inCell[k]);
        uint32_t mask = collisionMask(a, b);
        // Two bodies can share several cells. Once they have touched, the list of collided bodies
        // keeps their forces from being added again in the next shared cell.
        if (mask == 0 || a.getCollidedBodies().find(&b) >= 0 || !a.boxOverlaps(b)) continue;
        if (!collideParts(a, b, mask)) continue;
        // Entered on both sides, because another cell may hold the two in the opposite order.
        a.addCollidedBody(&b);
        b.addCollidedBody(&a);
      }
    }
  }
}

bool KinetrelEngine::collideParts(MechObject& a, MechObject& b, uint32_t mask) {
  bool touched = false;
  for (int i = 0; i < a.getPartCount(); i++) {
    MechPart& pa = *a.getPart(i);
    if (!pa.collides()) continue;
    for (int k = 0; k < b.getPartCount(); k++) {
      MechPart& pb = *b.getPart(k);
      if (!pb.collides()) continue;
      double c = pa.s + pb.s;
      Pt3D d = pa.pos - pb.pos;
      double h2 = d * d;
      // Compares squares, so the root is taken only for parts that touch and need a push.
      if (!(c * c >= h2)) continue;
      touched = true;
      if (mask & CUSTOM_MASK) {
        a.addCollisionPair(&pa, &pb);
        b.addCollisionPair(&pb, &pa);
      }
      if (!(mask & STANDARD_MASK)) continue;
      double h = std::sqrt(h2);
      Pt3D push;
      // h > 0 also guards sizes a script made negative.
      if (h > 0.1 * c && h > 0) {
        // The push has length (c - h) / (2h) and grows quickly as the parts close in: for c = 2 it
        // is 0.125 at h = 1.6 and 0.5 at h = 1.
        double k = (c - h) * 0.5 / h;
        push = Pt3D(k * (d.x / h), k * (d.y / h), k * (d.z / h));
      } else {
        // Equal coordinates give the negative push. As pb gets the opposite one, even two parts at
        // exactly the same point are driven apart.
        auto away = [](double from, double to) { return from > to ? TIED_PUSH : -TIED_PUSH; };
        push = Pt3D(away(pa.pos.x, pb.pos.x), away(pa.pos.y, pb.pos.y), away(pa.pos.z, pb.pos.z));
      }
      pa.force += push;
      pb.force -= push;
    }
  }
  return touched;
}

// Tests all pairs of registered bodies whatever their masks or cells, and does not enter them as
// collided bodies.
void KinetrelEngine::collideList() {
  const PtrListTempl<QMObject*>& all = world.grid.getBoundedObjects();
  for (int i = 0; i < all.size(); i++) {
    MechObject& a = *static_cast<MechObject*>(all[i]);
    a.updateBoundingBox();
    for (int k = i + 1; k < all.size(); k++) {
      MechObject& b = *static_cast<MechObject*>(all[k]);
      b.updateBoundingBox();
      if (a.boxOverlaps(b)) collideParts(a, b, STANDARD_MASK | CUSTOM_MASK);
    }
  }
}

void KinetrelEngine::applySurfaceForces() {
  for (MechObject* body : world.getBodies()) {
    // Gravity and buoyancy are applied in this loop as well, so a body without this flag gets
    // neither.
    if (!(body->bodyFlags & MechObject::SURFACE_CONTACT)) continue;
    bool gravityActs = (body->bodyFlags & MechObject::GRAVITY) != 0;
    for (int i = 0; i < body->getPartCount(); i++) {
      MechPart& p = *body->getPart(i);
      Pt3D f(0, 0, 0);
      bool wasTouching = (p.contact & TOUCHING) != 0;
      // Carries last step's contact over as TOUCHED_BEFORE. TOUCHING is kept for now and dropped
      // below if no surface is hit.
      p.contact = static_cast<uint8_t>(wasTouching ? TOUCHING | TOUCHED_BEFORE : 0);
      Pt3D c;
      if (!world.testSurfaces(p.pos, p.pos, c)) {
        p.contact &= static_cast<uint8_t>(~TOUCHING);
      } else {
        f = (c - p.pos) * SURFACE_SPRING;
        if (!wasTouching) {
          p.contact |= TOUCHING;
          p.anchor = c;
          if (world.getDustUsers() > 0 && p.pos.z >= world.waterLevel) emitLandingDust(p);
        } else {
          Pt3D a = p.anchor - c;
          double dragged = a.length();
          // Friction limit, taken from the surface spring alone, before gravity is added. At a
          // distance of 0.1 from c with fr 0.4, f is 0.05 long and the limit is 0.04.
          double limit = f.length() * 2 * p.fr;
          // dragged > 0 also guards a friction a script made negative.
          if (limit < dragged && dragged > 0) {
            // Beyond the limit the part slides and the anchor is pulled along until it is limit
            // away from c. With a limit of 0.04 and an anchor 0.1 away, k is 0.4, the friction
            // force is 0.02 and the anchor ends 0.04 from c.
            double k = limit / dragged;
            Pt3D slide = a * (0.5 * k);
            f += slide;
            p.anchor = p.anchor * k + c * (1 - k);
            p.flags |= MechPart::SLIDING;
            if (world.getDustUsers() > 0 && p.pos.z >= world.waterLevel) emitSlidingDust(p, slide.length());
          } else {
            // Within the limit the part sticks: the anchor stays and pulls it back with the full
            // offset.
            f += a;
            p.flags &= ~MechPart::SLIDING;
          }
          // Not applied in the step of landing, which only sets the anchor.
          p.v *= CONTACT_DAMPING;
        }
      }
      // Scaled by the mass that integrate() divides by, so heavy and light parts fall alike.
      if (gravityActs) f.z -= world.gravity * GRAVITY_PER_STEP * p.m;
      // Lift grows with depth down to 0.1 and then stays constant. For vol 2 it is 0.005 at depth
      // 0.05 and 0.01 from 0.1 on.
      if (p.pos.z < world.waterLevel)
        f.z += std::min(BUOYANCY_DEPTH, world.waterLevel - p.pos.z) * p.vol * GRAVITY_PER_STEP / BUOYANCY_DEPTH;
      p.force += f;
    }
  }
}

void KinetrelEngine::emitLandingDust(const MechPart& p) {
  if (world.isDustFull()) return;
  const MechWorld::DustSettings& d = world.getDustSettings();
  float strength = static_cast<float>(p.v.length() * d.landingFactor);
  if (!(strength >= d.emissionThreshold)) return;
  Pt3D rebound = p.v;
  Pt3D ahead = p.pos + p.v, c2;
  // If the part's next position also meets a surface, the dust heads for that contact point
  // instead of following the part's velocity.
  if (world.testSurfaces(ahead, ahead, c2)) rebound = c2 - p.pos;
  throwDust(p.pos, rebound * d.landingVelocityFactor, strength);
}

void KinetrelEngine::emitSlidingDust(const MechPart& p, double displacement) {
  if (world.isDustFull()) return;
  const MechWorld::DustSettings& d = world.getDustSettings();
  float strength = static_cast<float>(d.slidingFactor * displacement);
  if (!(strength >= d.emissionThreshold)) return;
  RandomGenerator& random = getRandomGenerator();
  // Drawn only after the strength test, so slides too weak for dust use up no random number.
  if (!(random.nextUnit() < d.slidingProbability)) return;
  throwDust(p.pos, p.v * d.slidingVelocityFactor, strength);
}

void KinetrelEngine::throwDust(const Pt3D& from, Pt3D v, float strength) {
  const MechWorld::DustSettings& d = world.getDustSettings();
  RandomGenerator& random = getRandomGenerator();
  // The draws run z, y, x; another order would give other velocities from the same random
  // sequence.
  v.z += (random.nextUnit() - 0.5) * d.randomVelocity;
  v.y += (random.nextUnit() - 0.5) * d.randomVelocity;
  v.x += (random.nextUnit() - 0.5) * d.randomVelocity;
  float alpha = std::min(d.maxAlpha, static_cast<float>((1 - random.nextUnit() * d.alphaRandomness) * strength));
  float size = static_cast<float>(d.sizeBase + random.nextUnit() * d.sizeRandomness);
  world.addDust(from, v, alpha, size);
}

void KinetrelEngine::integrate() {
  for (MechObject* body : world.getBodies()) {
    // Forces on a frozen body are not applied; its box, grid cells and change counter stay as they
    // are.
    if (body->bodyFlags & MechObject::FROZEN) continue;
    for (int i = 0; i < body->getPartCount(); i++) {
      MechPart& p = *body->getPart(i);
      // The velocity is updated first and the new one moves the part, so this step's force already
      // acts on this step's position.
      p.v = (p.v + perMass(p.force, p.m)) * damping;
      p.pos += p.v;
      p.angularVelocity = (p.angularVelocity + perMass(p.torque, p.m)) * damping;
      p.orient.rotate(p.angularVelocity);
    }
    // The parts were moved directly, so the box must be marked stale or updateBoundingBox() would
    // return early and the grid would list the body by its old box.
    body->objectFlags &= static_cast<uint8_t>(~QMObject::BOX_VALID);
    body->updateBoundingBox();
    if (body->grid) body->grid->update(body);
    body->changeCounter++;
  }
}
