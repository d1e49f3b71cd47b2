// tests/sim/physics/kinetrel_test.cpp - the Kinetrel engine: joint springs, part pushes, surfaces, water, integration, rays.
#include "sim/physics/kinetrel_engine_internal.h"

#include "foundation/math/random_generator.h"
#include "sim/world/ff_surface.h"
#include "sim/world/flat_surface.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "tests/sim/lambda_callback.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

constexpr int32_t NO_FORCES = 0;  // body flags: no gravity, no surfaces

class Kinetrel : public ::testing::Test {
 protected:
  // A registered one-part body.
  MechObject* body(const Pt3D& at, int32_t flags = NO_FORCES, int32_t self = 1, int32_t other = 1) {
    auto* b = new MechObject();
    b->bodyFlags = flags;
    b->setCollisionMasks(self, other);
    b->addPart(at);
    world.add(b);
    return b;
  }
  // The forces as the step callbacks see them: complete, not yet integrated.
  void captureForcesOf(MechPart* part) {
    world.stepCallbacks.add(new LambdaCallback([this, part](intptr_t) {
      force = part->force;
      torque = part->torque;
    }));
  }
  KinetrelEngine& kinetrel() { return static_cast<KinetrelEngine&>(world.getEngine()); }
  FFSurface* ground(const char* height = "0") {
    grounds.push_back(std::make_unique<FFSurface>());
    grounds.back()->setMap(SString(height), 20);
    world.addSurface(grounds.back().get());
    return grounds.back().get();
  }

  MechWorld world;
  std::vector<std::unique_ptr<FFSurface>> grounds;
  Pt3D force, torque;
};

TEST_F(Kinetrel, AFallingPartGainsGravityThenDampingAndComesToRest) {
  ASSERT_EQ(kinetrel().damping, 0.99);
  ground();
  world.gravity = 2;
  MechPart* p = body(Pt3D(1, 1, 5), MechObject::INITIAL_FLAGS)->getPart(0);
  double v = 0, z = 5;
  for (int step = 0; step < 3; step++) {
    world.step();
    v = (v - 0.005 * 2) * 0.99;
    z += v;
    EXPECT_DOUBLE_EQ(p->v.z, v) << step;
    EXPECT_DOUBLE_EQ(p->pos.z, z) << step;
  }
  for (int step = 0; step < 3000; step++) world.step();
  // Resting: the surface spring holds the weight, 0.5 × depth = 0.005 × g.
  EXPECT_NEAR(p->pos.z, -0.02, 1e-9);
  EXPECT_NEAR(p->v.length(), 0, 1e-12);
  EXPECT_EQ(p->contact, 3);
  EXPECT_EQ(p->pos.x, 1);
}

TEST_F(Kinetrel, FirstContactSetsTheAnchorAndKeepsTheVelocity) {
  ground();
  MechObject* b = body(Pt3D(0, 0, -0.1), MechObject::SURFACE_CONTACT);
  MechPart* p = b->getPart(0);
  p->v = Pt3D(0.2, 0, 0);
  captureForcesOf(p);
  world.step();
  EXPECT_EQ(p->contact, 1);
  EXPECT_EQ(p->anchor, Pt3D(0, 0, 0));
  EXPECT_DOUBLE_EQ(force.z, 0.05);
  EXPECT_DOUBLE_EQ(p->v.x, 0.2 * 0.99);
  // Continuing contact halves the velocity before the forces act.
  world.step();
  EXPECT_EQ(p->contact, 3);
  EXPECT_DOUBLE_EQ(p->v.x, (0.2 * 0.99 * 0.5 + force.x) * 0.99);
}

TEST_F(Kinetrel, FrictionHoldsOrLetsThePartSlide) {
  struct Case {
    double fr;
    bool slides;
  };
  for (const Case c : {Case{0, true}, Case{100, false}}) {
    MechWorld w;
    FFSurface g;
    g.setMap(SString("0"), 20);
    w.addSurface(&g);
    auto* b = new MechObject();
    b->bodyFlags = MechObject::SURFACE_CONTACT | MechObject::GRAVITY;
    MechPart* p = b->addPart(Pt3D(0, 0, -0.01));  // the weight balances the surface spring
    p->fr = c.fr;
    w.add(b);
    w.step();  // lands: anchor at the origin
    p->v = Pt3D(0.4, 0, 0);
    w.step();
    w.step();
    EXPECT_EQ((p->flags & MechPart::SLIDING) != 0, c.slides) << c.fr;
    if (c.slides) {
      // Without friction the anchor follows the contact point: nothing pulls back.
      EXPECT_GT(p->pos.x, 0.29) << c.fr;
      EXPECT_NEAR(p->anchor.x, p->pos.x - p->v.x, 1e-12) << c.fr;
      EXPECT_GT(p->v.x, 0) << c.fr;
    } else {
      EXPECT_EQ(p->anchor, Pt3D(0, 0, 0)) << c.fr;
      EXPECT_LT(p->v.x, 0) << "held parts are pulled back to the anchor";
    }
  }
}

TEST_F(Kinetrel, BuoyancyGrowsWithDepthUpToACap) {
  world.waterLevel = 1;
  struct Case {
    double z, vol, lift;
  };
  for (const Case c : {Case{0.95, 1, 0.05 * 0.005 / 0.1}, Case{-2, 2, 0.1 * 2 * 0.005 / 0.1}, Case{1.5, 1, 0}}) {
    MechPart* p = body(Pt3D(0, 0, c.z), MechObject::SURFACE_CONTACT, 0, 0)->getPart(0);
    p->vol = c.vol;
    world.step();
    EXPECT_NEAR(p->v.z, c.lift * 0.99, 1e-15) << c.z;
  }
}

TEST_F(Kinetrel, PartsAtOnePointArePushedApartPerAxis) {
  MechObject* a = body(Pt3D(1, 1, 1));
  MechObject* b = body(Pt3D(1, 1, 1));
  world.step();
  // The tie goes to -1.16 for the first body.
  EXPECT_EQ(a->getPart(0)->v, Pt3D(-1.16 * 0.99, -1.16 * 0.99, -1.16 * 0.99));
  EXPECT_EQ(b->getPart(0)->v, Pt3D(1.16 * 0.99, 1.16 * 0.99, 1.16 * 0.99));
  EXPECT_EQ(a->getCollidedBodies().size(), 1);
  EXPECT_EQ(a->getCollidedBodies()[0], b);
  EXPECT_EQ(a->getCollisionPairCount(), 0);
}

TEST_F(Kinetrel, OverlappingPartsArePushedByHalfTheOverlap) {
  MechObject* a = body(Pt3D(0.75, 1, 0));
  MechObject* b = body(Pt3D(0, 0, 0));
  a->getPart(0)->s = 0.25;
  world.step();
  // Sizes 1.25 in all at a distance of 1.25: touching exactly is a contact without a push.
  EXPECT_EQ(a->getPart(0)->v, Pt3D(0, 0, 0));
  EXPECT_EQ(a->getCollidedBodies().size(), 1);
  a->getPart(0)->s = 0.5;
  a->move(Pt3D(0.25, -1, 0));
  world.step();
  // (c - h) × 0.5 / h along the unit vector from b to a.
  double push = (1.5 - 1) * 0.5 / 1;
  EXPECT_DOUBLE_EQ(a->getPart(0)->v.x, push * 0.99);
  EXPECT_DOUBLE_EQ(b->getPart(0)->v.x, -push * 0.99);
}

TEST_F(Kinetrel, MasksChooseThePushTheRecordsOrNothing) {
  struct Case {
    int32_t selfA, otherA, selfB, otherB;
    bool pushed, recorded;
  };
  const Case cases[] = {
      {1, 1, 1, 1, true, false},
      {0x10000, 0x10000, 0x10000, 0x10000, false, true},
      {0x10001, 0x10001, 0x10001, 0x10001, true, true},
      {1, 2, 1, 2, false, false},        // neither side's self meets the other's other
      {0, 0x10000, 0x10000, 0, false, true},  // one side's masks suffice
  };
  for (const Case& c : cases) {
    MechWorld w;
    auto make = [&w](int32_t self, int32_t other) {
      auto* b = new MechObject();
      b->bodyFlags = NO_FORCES;
      b->setCollisionMasks(self, other);
      b->addPart(Pt3D(0, 0, 0));
      return w.add(b);
    };
    MechObject* a = make(c.selfA, c.otherA);
    MechObject* b = make(c.selfB, c.otherB);
    w.step();
    EXPECT_EQ(a->getPart(0)->v.x != 0, c.pushed) << std::hex << c.selfA << "/" << c.otherA;
    EXPECT_EQ(a->getCollisionPairCount(), c.recorded ? 1 : 0) << std::hex << c.selfA;
    EXPECT_EQ(b->getCollisionPairCount(), c.recorded ? 1 : 0) << std::hex << c.selfA;
    EXPECT_EQ(w.collidedBodies.size(), c.recorded ? 2 : 0) << std::hex << c.selfA;
    if (c.recorded) {
      EXPECT_EQ(a->getCollisionPair(0, 0), a->getPart(0));  // the first part of a pair is the body's own
      EXPECT_EQ(b->getCollisionPair(0, 0), b->getPart(0));
    }
  }
}

TEST_F(Kinetrel, APairSharingSeveralCellsIsHandledOnce) {
  // The grid's cells are 1.25 wide from -5: both boxes span the cells around the origin.
  MechObject* a = body(Pt3D(0, 0, 0), NO_FORCES, 0x10001, 0x10001);
  MechObject* b = body(Pt3D(0.5, 0, 0), NO_FORCES, 0x10001, 0x10001);
  world.step();
  EXPECT_GT(world.grid.getOccupiedCells().size(), 1);
  EXPECT_EQ(a->getCollidedBodies().size(), 1);
  EXPECT_EQ(a->getCollisionPairCount(), 1);
  EXPECT_EQ(b->getCollisionPairCount(), 1);
  double push = (2 - 0.5) * 0.5 / 0.5;
  EXPECT_DOUBLE_EQ(b->getPart(0)->v.x, push * 0.99);
}

TEST_F(Kinetrel, ParticipationNeedsAPartFlagAndMasks) {
  MechObject* a = body(Pt3D(0, 0, 0));
  MechObject* b = body(Pt3D(0, 0, 0));
  MechObject* quiet = body(Pt3D(0, 0, 0), NO_FORCES, 0, 0);  // not in the grid: untouched
  a->getPart(0)->flags &= ~(MechPart::CREATURE_COLLISIONS_A | MechPart::CREATURE_COLLISIONS_B);
  world.step();
  EXPECT_EQ(a->getPart(0)->v, Pt3D(0, 0, 0));
  EXPECT_EQ(b->getPart(0)->v, Pt3D(0, 0, 0));
  EXPECT_EQ(quiet->getPart(0)->v, Pt3D(0, 0, 0));
  a->getPart(0)->flags = MechPart::CREATURE_COLLISIONS_B;
  world.step();
  EXPECT_NE(a->getPart(0)->v, Pt3D(0, 0, 0));
  EXPECT_EQ(quiet->getPart(0)->v, Pt3D(0, 0, 0));
}

TEST_F(Kinetrel, AFrozenBodyCollectsForcesButStays) {
  MechObject* frozen = body(Pt3D(0, 0, 0), MechObject::GRAVITY);
  MechObject* other = body(Pt3D(0, 0, 0));
  frozen->setFrozen(true);
  captureForcesOf(frozen->getPart(0));
  int changes = frozen->changeCounter;
  world.step();
  EXPECT_EQ(force, Pt3D(-1.16, -1.16, -1.16));  // gravity needs the surface flag too
  EXPECT_EQ(frozen->getPart(0)->pos, Pt3D(0, 0, 0));
  EXPECT_EQ(frozen->changeCounter, changes);
  EXPECT_NE(other->getPart(0)->pos, Pt3D(0, 0, 0));
  EXPECT_EQ(other->changeCounter, 1);
}

// Two parts joined at rest along x.
struct JointPair {
  explicit JointPair(MechWorld& world) {
    body = new MechObject();
    body->bodyFlags = NO_FORCES;
    body->setCollisionMasks(0, 0);
    p1 = body->addPart(Pt3D(0, 0, 0));
    p2 = body->addPart(Pt3D(1, 0, 0));
    joint = body->addJoint(p1, p2);
    world.add(body);
  }
  MechObject* body;
  MechPart *p1, *p2;
  MechJoint* joint;
};

TEST_F(Kinetrel, AJointAtRestActsNot) {
  JointPair j(world);
  for (int i = 0; i < 3; i++) world.step();
  EXPECT_EQ(j.p1->pos, Pt3D(0, 0, 0));
  EXPECT_EQ(j.p2->pos, Pt3D(1, 0, 0));
  EXPECT_EQ(j.p2->orient, Orient::identity);
  EXPECT_EQ(j.joint->load, Pt3D(0, 0, 0));
  EXPECT_EQ(j.joint->positionError, Pt3D(0, 0, 0));
}

TEST_F(Kinetrel, AStretchedJointPullsWithStiffnessAndDamping) {
  JointPair j(world);
  j.joint->stif = 2;
  j.p2->pos = Pt3D(1.5, 0, 0);
  captureForcesOf(j.p2);
  world.step();
  // First step: the damping term is 0.1 × e, as the last error starts at 0.
  double f = 0.15 * 2 * -0.5 + 0.1 * -0.5;
  EXPECT_DOUBLE_EQ(force.x, f);
  EXPECT_DOUBLE_EQ(j.p2->v.x, f * 0.99);
  EXPECT_DOUBLE_EQ(j.p1->v.x, -f * 0.99);
  EXPECT_DOUBLE_EQ(j.joint->positionError.x, -0.5);
  EXPECT_EQ(torque, Pt3D(0, 0, 0));
}

TEST_F(Kinetrel, ATurnedPartIsTurnedBack) {
  const double angle = 0.1, s = std::sin(angle);
  struct Case {
    Pt3D turn;
    Pt3D torqueOfPart2;  // in Orient::rotate's convention
  };
  // Both the axis errors and their first-step damping add up to 2.2 × sin(angle).
  for (const Case& c : {Case{Pt3D(0, 0, angle), Pt3D(0, 0, -0.44 * s)}, Case{Pt3D(0, angle, 0), Pt3D(0, -0.44 * s, 0)},
                        Case{Pt3D(angle, 0, 0), Pt3D(-0.44 * s, 0, 0)}}) {
    MechWorld w;
    JointPair j(w);
    j.p2->orient.rotate(c.turn);
    Pt3D before = j.p2->orient.getAngles();
    Pt3D seen;
    w.stepCallbacks.add(new LambdaCallback([&](intptr_t) { seen = j.p2->torque; }));
    w.step();
    EXPECT_NEAR(seen.x, c.torqueOfPart2.x, 1e-15) << c.turn.x << c.turn.y << c.turn.z;
    EXPECT_NEAR(seen.y, c.torqueOfPart2.y, 1e-15) << c.turn.x << c.turn.y << c.turn.z;
    EXPECT_NEAR(seen.z, c.torqueOfPart2.z, 1e-15) << c.turn.x << c.turn.y << c.turn.z;
    Pt3D after = j.p2->orient.getAngles();
    EXPECT_LT(after.length(), before.length()) << "the turn is undone";
  }
}

TEST_F(Kinetrel, JointLoadsMeasureTwistAndBend) {
  JointPair j(world);
  j.p2->orient.rotate(Pt3D(0.3, 0, 0));  // twist about the stick
  world.step();
  EXPECT_NEAR(j.joint->load.x, std::sin(0.3), 1e-12);
  EXPECT_EQ(j.joint->load.y, 0);
  MechWorld w2;
  JointPair bent(w2);
  bent.p2->orient.rotate(Pt3D(0, 0, 0.2));  // bend towards +y
  w2.step();
  EXPECT_NEAR(bent.joint->load.z, std::sin(0.2), 1e-12);
  EXPECT_NEAR(bent.joint->load.x, 0, 1e-12);
}

TEST_F(Kinetrel, WaterBrakesAJointEndAcrossItsStick) {
  world.waterLevel = 5;
  JointPair j(world);
  j.p2->v = Pt3D(0.1, 0.2, 0);
  captureForcesOf(j.p2);
  world.step();
  EXPECT_DOUBLE_EQ(force.x, 0);  // along the stick: no drag
  EXPECT_DOUBLE_EQ(force.y, -0.2 * 0.2);
  EXPECT_DOUBLE_EQ(force.z, 0);
  // A stick too short to have a direction gets no drag.
  MechWorld w2;
  w2.waterLevel = 5;
  JointPair shortStick(w2);
  shortStick.p2->pos = Pt3D(0.01, 0, 0);
  shortStick.joint->delta = Pt3D(0.01, 0, 0);
  shortStick.p2->v = Pt3D(0, 0.2, 0);
  w2.step();
  EXPECT_DOUBLE_EQ(shortStick.p2->v.y, 0.2 * 0.99);
}

TEST_F(Kinetrel, ABareJointOrAZeroMassDoesNotBreakTheStep) {
  JointPair j(world);
  j.body->addJoint();  // no parts
  j.p2->m = 0;
  j.p2->pos = Pt3D(2, 0, 0);
  world.step();
  EXPECT_EQ(j.p2->v, Pt3D(0, 0, 0));  // a massless part feels nothing
  EXPECT_NE(j.p1->v, Pt3D(0, 0, 0));
}

TEST_F(Kinetrel, IntegrationKeepsTheBoxAndTheGridCurrent) {
  MechObject* b = body(Pt3D(0, 0, 0));
  b->getPart(0)->v = Pt3D(3, 0, 0);
  world.step();
  EXPECT_DOUBLE_EQ(b->boxLow.x, 3 * 0.99 - 1);
  EXPECT_TRUE(b->objectFlags & QMObject::BOX_VALID);
  EXPECT_TRUE(b->objectFlags & QMObject::PLACEMENT_CURRENT);
  EXPECT_EQ(b->changeCounter, 1);
}

TEST_F(Kinetrel, CollideListPushesAndRecordsWithoutTheGrid) {
  MechObject* a = body(Pt3D(0, 0, 0));
  MechObject* b = body(Pt3D(1, 0, 0));
  kinetrel().collideList();
  EXPECT_DOUBLE_EQ(a->getPart(0)->force.x, -0.5);
  EXPECT_DOUBLE_EQ(b->getPart(0)->force.x, 0.5);
  EXPECT_EQ(a->getCollisionPairCount(), 1);
  EXPECT_TRUE(a->partsTouch(*b));
  b->getPart(0)->pos = Pt3D(2.5, 0, 0);
  EXPECT_FALSE(a->partsTouch(*b));
}

TEST_F(Kinetrel, RayIntersectTakesTheNearestHit) {
  Pt3D hit(9, 9, 9);
  EXPECT_EQ(world.rayIntersect(Pt3D(0, 0, 5), Pt3D(0, 0, -1), &hit, 100), -1);
  ground("0");
  EXPECT_DOUBLE_EQ(world.rayIntersect(Pt3D(1, 2, 5), Pt3D(0, 0, -1), &hit, 100), 5);
  EXPECT_EQ(hit, Pt3D(1, 2, 0));
  ground("2");
  EXPECT_DOUBLE_EQ(world.rayIntersect(Pt3D(1, 2, 5), Pt3D(0, 0, -1), &hit, 100), 3);
  EXPECT_EQ(hit, Pt3D(1, 2, 2));
  EXPECT_DOUBLE_EQ(world.rayIntersect(Pt3D(1, 2, 5), Pt3D(0, 0, -1), nullptr, 100), 3);
  EXPECT_EQ(world.rayIntersect(Pt3D(1, 2, 5), Pt3D(0, 0, -1), &hit, 1), -1);
  // A miss of the first surface ends the search.
  MechWorld w2;
  FlatSurface never;
  FFSurface plane;
  w2.addSurface(&never);
  w2.addSurface(&plane);
  EXPECT_EQ(w2.rayIntersect(Pt3D(0, 0, 5), Pt3D(0, 0, -1), &hit, 100), -1);
}

TEST_F(Kinetrel, LandingsThrowUpDustWhenSomeoneShowsIt) {
  ground();
  MechPart* p = body(Pt3D(3, 3, 0.05), MechObject::SURFACE_CONTACT, 0, 0)->getPart(0);
  p->v = Pt3D(0, 0, -0.1);
  world.step();  // lands, but nobody shows dust
  EXPECT_EQ(world.getDustCount(), 0);

  world.dustAddUser();
  struct Case {
    double speed;
    int particles;
  };
  // Strength 4 × speed must reach 0.1.
  for (const Case c : {Case{0.1, 1}, Case{0.02, 0}}) {
    world.clearDust();
    p->contact = 0;
    p->pos = Pt3D(3, 3, -0.01);
    p->v = Pt3D(0, 0, -c.speed);
    world.step();
    ASSERT_EQ(world.getDustCount(), c.particles) << c.speed;
    if (!c.particles) continue;
    // The dust update of the same step has moved it once.
    const MechWorld::Dust& d = world.getDust()[0];
    const double spread = 0.025 + 1e-9;
    EXPECT_EQ(d.age, 1);
    EXPECT_NEAR(d.x, 3, spread);
    EXPECT_GE(d.alpha, (1 - 0.3f) * 0.4f - 0.01f - 1e-6f);
    EXPECT_LE(d.alpha, 0.4f - 0.01f + 1e-6f);
    EXPECT_GE(d.size, 0.2f + 0.02f);
    EXPECT_LT(d.size, 0.3f + 0.02f + 1e-6f);
    // Half the rebound up to the surface (0.01), plus at most ±0.025 per axis, then decayed.
    EXPECT_NEAR(d.vz, 0.5 * 0.01 * 0.95, spread * 0.95);
    EXPECT_NEAR(d.vx, 0, spread * 0.95);
  }
  // Under water nothing is thrown up.
  world.clearDust();
  world.waterLevel = 1;
  p->contact = 0;
  p->v = Pt3D(0, 0, -0.1);
  world.step();
  EXPECT_EQ(world.getDustCount(), 0);
}

TEST_F(Kinetrel, SlidingPartsSometimesThrowUpDust) {
  getRandomGenerator().setSeed(7);
  ground();
  world.gravity = 50;  // deep in the ground: a strong surface spring and a wide friction limit
  world.dustAddUser();
  MechPart* p = body(Pt3D(3, 3, -0.5), MechObject::SURFACE_CONTACT | MechObject::GRAVITY, 0, 0)->getPart(0);
  p->fr = 0.1;
  world.step();  // lands without speed: no landing dust
  p->v = Pt3D(0.5, 0, 0);
  world.step();  // still at the anchor: holds
  ASSERT_EQ(world.getDustCount(), 0);
  EXPECT_FALSE(p->flags & MechPart::SLIDING);
  int steps = 0;
  while (world.getDustCount() == 0 && steps < 100) {
    p->v = Pt3D(0.5, 0, 0);
    world.step();
    EXPECT_TRUE(p->flags & MechPart::SLIDING);
    steps++;
  }
  // One step in five emits, on average.
  ASSERT_EQ(world.getDustCount(), 1);
  EXPECT_LT(steps, 100);
  // Half the part's velocity before contact halved it, updated once.
  EXPECT_NEAR(world.getDust()[0].vx, 0.25 * 0.95, (0.025 + 1e-9) * 0.95);
}

}  // namespace
