// tests/sim/physics/creat_mech_object_test.cpp - CreatMechObject: bodies built from Models, and the body records' links.
#include "sim/physics/creat_mech_object.h"

#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "model/joint.h"
#include "model/part.h"
#include "sim/physics/mech_user_slots.h"
#include "sim/physics/mech_world.h"
#include "tests/model/model_test_support.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Builds a three-part chain and checks the counts, the derived masses and the pointers that tie
// Model, body, parts and joints together.
TEST(CreatMechObject, PartsAndJointsFollowTheModel) {
  LogCapture log;
  // Joints 0-1 and 1-2 share part 1, so the end part 0 gets mass 1 and the middle part gets mass
  // 2.
  auto model = modelFromF0("p:\np:1\np:2\nj:0,1\nj:1,2\n");
  CreatMechObject body(*model);
  ASSERT_TRUE(body.isBuilt());
  ASSERT_EQ(body.getPartCount(), 3);
  ASSERT_EQ(body.getJointCount(), 2);
  EXPECT_EQ(body.getPart(0)->m, 1);
  EXPECT_EQ(body.getPart(1)->m, 2);  // two joints, whatever the Part's own mass
  EXPECT_EQ(body.getPart(1)->pos, Pt3D(1, 0, 0));
  // Model and records find each other both ways.
  EXPECT_EQ(body.getPart(2)->getPart(), model->getPart(2));
  // The body leaves its records in the Model's userdata under the slot from bodyModelSlot(), so
  // code holding a Part can reach its MechPart without a search.
  EXPECT_EQ(model->getPart(2)->userdata[bodyModelSlot()], body.getPart(2));
  EXPECT_EQ(body.getJoint(1)->getJoint(), model->getJoint(1));
  EXPECT_EQ(body.getJoint(1)->part1, body.getPart(1));
  EXPECT_EQ(body.getJoint(1)->part2, body.getPart(2));
  EXPECT_EQ(model->userdata[bodyModelSlot()], &body);
  // Both slot numbers must differ from 0. Storing a body record at index 0 would break this
  // expectation.
  EXPECT_NE(bodyModelSlot(), 0);
  EXPECT_NE(bodyMechSlot(), 0);
}

TEST(CreatMechObject, SizeFollowsTheShape) {
  LogCapture log;
  struct Case {
    const char* f0;
    double size;
  };
  // Each shape derives its size differently. The cylinder gives hypot(1, 2), about 2.236, with sy
  // = 0.5 leaving no trace; the ellipsoid gives 2, the largest of 0.3, 2 and 1; the cuboid gives
  // sqrt(1 + 4 + 4) = 3.
  const Case cases[] = {
      {"p:sh=3,sx=1,sy=0.5,sz=2\n", std::hypot(1.0, 2.0)},  // cylinder
      {"p:sh=1,sx=0.3,sy=2,sz=1\n", 2},                     // ellipsoid
      {"p:sh=2,sx=1,sy=2,sz=2\n", 3},                       // cuboid: the scale's length
  };
  for (const Case& c : cases) {
    auto model = modelFromF0(c.f0, false, true);
    ASSERT_TRUE(model->isValid()) << c.f0 << log.text();
    CreatMechObject body(*model);
    ASSERT_EQ(body.getPartCount(), 1) << c.f0;
    EXPECT_DOUBLE_EQ(body.getPart(0)->s, c.size) << c.f0;
    // A part without joints still has mass 1, and the mass does not follow the size.
    EXPECT_EQ(body.getPart(0)->m, 1) << c.f0;
  }
}

TEST(CreatMechObject, AnInvalidModelGivesAnEmptyBody) {
  LogCapture log;
  // The joint refers to parts 0 and 1, but the genotype defines no parts, which makes the Model
  // invalid.
  Model model(Geno(SString("//0\nj:0,1\n")), Model::SHAPETYPE_UNKNOWN);
  ASSERT_FALSE(model.isValid());
  CreatMechObject body(model);
  EXPECT_FALSE(body.isBuilt());
  EXPECT_EQ(body.getPartCount(), 0);
  // Updating the box must also work with no parts to cover; the high corner then falls back to (1,
  // 1, 1).
  body.updateBoundingBox();
  EXPECT_EQ(body.boxHigh, Pt3D(1, 1, 1));
}

// The Model is opened and never closed. Construction reports this as a warning, not a failure, and
// still builds the one part.
TEST(CreatMechObject, AModelStillBeingBuiltWarnsAndIsUsed) {
  LogCapture log;
  Model model;
  model.open();
  model.addPart(new Part());
  CreatMechObject body(model);
  EXPECT_TRUE(log.has("Creature", "makeMechObject", LOG_WARN, "model not completed - missing close()")) << log.text();
  EXPECT_TRUE(body.isBuilt());
  EXPECT_EQ(body.getPartCount(), 1);
}

TEST(CreatMechObject, VelocityNoiseDrawsThreeNumbersPerPartOnlyWhenPositive) {
  LogCapture log;
  auto model = modelFromF0("p:\np:1\nj:0,1\n");
  // The reference reaches the same generator the constructor draws from, so seeding it here
  // controls the noise.
  RandomGenerator& random = getRandomGenerator();
  random.setSeed(5);
  double draws[6];
  for (double& d : draws) d = random.nextUnit();
  // Going back to seed 5 replays the recorded sequence, which lets the next draw show whether the
  // constructor consumed any numbers.
  random.setSeed(5);
  CreatMechObject quiet(*model, 0);
  EXPECT_EQ(quiet.getPart(0)->v, Pt3D(0, 0, 0));
  EXPECT_EQ(random.nextUnit(), draws[0]);  // nothing was drawn
  random.setSeed(5);
  CreatMechObject moving(*model, 2);
  for (int part = 0; part < 2; part++) {
    const Pt3D& v = moving.getPart(part)->v;
    // Draws are taken in x, y, z order, part after part, so part 1 uses draws[3] to draws[5]. Each
    // is centred on zero and scaled by the noise argument: a draw of 0.75 gives (0.75 - 0.5) * 2 =
    // 0.5. Changing the draw order would change seeded runs.
    EXPECT_DOUBLE_EQ(v.x, (draws[3 * part] - 0.5) * 2);
    EXPECT_DOUBLE_EQ(v.y, (draws[3 * part + 1] - 0.5) * 2);
    EXPECT_DOUBLE_EQ(v.z, (draws[3 * part + 2] - 0.5) * 2);
  }
}

TEST(MechObjectRotation, TurnsPartsAboutTheCentre) {
  MechObject body;
  MechPart* p = body.addPart(Pt3D(2, 0, 0));
  p->v = Pt3D(1, 0, 0);
  // The part lies at offset (1, 0, 0) from the centre. A quarter turn about z makes that (0, ±1,
  // 0), so the part ends at (1, ±1, 0), and its velocity turns along with it.
  body.rotate(Pt3D(1, 0, 0), Pt3D(0, 0, M_PI / 2));
  EXPECT_NEAR(p->pos.x, 1, 1e-12);
  // The absolute value leaves the sense of the turn open; the tolerance absorbs the rounding of
  // M_PI / 2.
  EXPECT_NEAR(std::fabs(p->pos.y), 1, 1e-12);
  EXPECT_NEAR(std::fabs(p->v.y), 1, 1e-12);
  EXPECT_NEAR(p->orient.x.x, 0, 1e-12);
  EXPECT_EQ(body.changeCounter, 1);
}

TEST(MechPartForces, MomentAboutThePosition) {
  MechPart p(Pt3D(1, 0, 0), Orient::identity);
  // The arguments are point, force and extra torque. The lever is (2, 0, 0) - (1, 0, 0) = (1, 0,
  // 0), and its cross product with (0, 1, 0) gives the torque (0, 0, 1).
  p.addForceAtPoint(Pt3D(2, 0, 0), Pt3D(0, 1, 0), Pt3D(0, 0, 0));
  EXPECT_EQ(p.force, Pt3D(0, 1, 0));
  EXPECT_EQ(p.torque, Pt3D(0, 0, 1));
  // Calls accumulate: this one adds the extra torque (1, 0, 0) and a moment about y to the (0, 0,
  // 1) already there.
  p.addForceAtPoint(Pt3D(2, 0, 0), Pt3D(0, 0, 1), Pt3D(1, 0, 0));
  EXPECT_EQ(p.torque, Pt3D(1, 1, 1));  // (r × f).y is -1, taken negated
  p.m = 2;
  // The force is divided by the mass and added to the velocity: (2, 4, 0) / 2 = (1, 2, 0).
  p.applyForce(Pt3D(2, 4, 0));
  EXPECT_EQ(p.v, Pt3D(1, 2, 0));
}

TEST(MechObjectContacts, RecordedOnceInBothBodiesAndForgottenAtTheNextStep) {
  MechWorld world;
  MechObject* a = world.createObject();
  MechObject* b = world.createObject();
  MechPart* pa = a->addPart(Pt3D(0, 0, 0));
  MechPart* pb = b->addPart(Pt3D(1, 0, 0));
  pa->recordContact(pb);
  // Repeating a contact must not add a second pair, or the counts below would grow with every
  // report.
  pa->recordContact(pb);
  pb->recordContact(pa);  // already recorded the other way
  EXPECT_EQ(a->getCollisionPairCount(), 1);
  EXPECT_TRUE(a->hasCollisionPair(pa, pb));
  // Pairs are ordered with the body's own part first, so the same contact reads (pa, pb) in a and
  // (pb, pa) in b.
  EXPECT_FALSE(a->hasCollisionPair(pb, pa));
  EXPECT_TRUE(b->hasCollisionPair(pb, pa));
  EXPECT_EQ(a->getCollidedBodies().size(), 1);
  EXPECT_EQ(b->getCollidedBodies()[0], a);
  EXPECT_EQ(world.collidedBodies.size(), 2);
  pa->force = Pt3D(1, 1, 1);
  // Starting a step clears the body's pairs, its collided bodies, its list mark and the forces on
  // its parts, so nothing carries over from the previous step.
  a->beginStep();
  EXPECT_EQ(a->getCollisionPairCount(), 0);
  EXPECT_EQ(a->getCollidedBodies().size(), 0);
  EXPECT_EQ(pa->force, Pt3D(0, 0, 0));
  EXPECT_EQ(a->inCollisionList, 0);
}

TEST(MechObjectContacts, ShuffleKeepsPairsTogether) {
  MechObject body;
  MechPart* own = body.addPart();
  MechPart others[6];
  for (MechPart& other : others) body.addCollisionPair(own, &other);
  // The resulting order is random, so the test checks just that each partner is still paired with
  // the body's own part. Shuffling the two halves separately could break that.
  body.shuffleCollisionPairs();
  for (MechPart& other : others) EXPECT_TRUE(body.hasCollisionPair(own, &other));
}

TEST(MechObjectChecksum, CountsJointsAndPositionWords) {
  MechObject body;
  // An empty body yields this fixed start value, to which the contents are added.
  EXPECT_EQ(body.getStateChecksum(), 878082202u);
  body.addPart(Pt3D(1, 0, 0));  // 1.0 is 0x3ff00000 00000000
  body.addJoint();
  // The joint adds 1, and the part adds the 32-bit words of its position. The low word of 1.0 and
  // both words of y and z are 0, which leaves 0x3ff00000.
  EXPECT_EQ(body.getStateChecksum(), 878082202u + 1u + 0x3ff00000u);
}

}  // namespace
