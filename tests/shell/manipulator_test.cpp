// tests/shell/manipulator_test.cpp - Manipulator: holding a part, the fading-in pull, damping, lifting and the marker body.
#include "shell/manipulator.h"

#include "model/geno.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_part.h"
#include "sim/physics/mech_world.h"
#include "sim/population/creature.h"
#include "sim/population/live_group.h"
#include "sim/population/live_library.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>

namespace {

// A two-part creature resting on the flat ground of a fresh simulator.
class ManipulatorTest : public SimulatorFiles {
 protected:
  // The genotype gives two parts and a joint between them, so part indices 0 and 1 are valid
  // throughout. The creature must exist before its body is read.
  void SetUp() override {
    SimulatorFiles::SetUp();
    LiveLibrary& populations = makeSimulator().getPopulations();
    creature = populations.createFromGeno(Geno(SString("//0\np:\np:2\nj:0,1\n")), populations.getPopulation(0), 0);
    ASSERT_NE(creature, nullptr) << log.text();
    body = creature->getBody();
    manipulator.init(*simulator);
  }
  MechWorld& world() { return simulator->getMechWorld(); }
  // One step of the manipulator alone, the part standing still before it.
  Pt3D velocityAfterStep(MechPart* part) {
    // Clearing the velocity leaves only what this step adds. The world is not stepped, so the part
    // stays in place and the distance to the target is the same on every call.
    part->v = Pt3D();
    manipulator.step();
    return part->v;
  }

  Manipulator manipulator;
  Creature* creature = nullptr;
  MechObject* body = nullptr;
};

// The grip counter shows which grabs take effect. It starts at -20 and gains one per step, so -19
// after a repeated grab means the hold went on, and -20 means a new one began.
TEST_F(ManipulatorTest, APressOnTheHeldPartDoesNothingAndOnAnotherLetsGoFirst) {
  // Counted beforehand because the world may have other step callbacks; a hold adds exactly one.
  const int callbacks = world().stepCallbacks.size();
  manipulator.grab(body->getPart(0));
  EXPECT_TRUE(manipulator.isHolding());
  EXPECT_EQ(body->holders, 1);
  EXPECT_EQ(world().stepCallbacks.size(), callbacks + 1);
  EXPECT_EQ(manipulator.getGripCounter(), -20);
  manipulator.step();
  manipulator.setTarget(Pt3D(5, 5, 5));
  manipulator.grab(body->getPart(0));
  EXPECT_EQ(manipulator.getGripCounter(), -19) << "the same part: nothing happens";
  EXPECT_EQ(manipulator.getTarget().x, 5);
  manipulator.grab(body->getPart(1));
  EXPECT_EQ(manipulator.getGripCounter(), -20);
  EXPECT_EQ(body->holders, 1) << "the first hold was let go";
  EXPECT_EQ(world().stepCallbacks.size(), callbacks + 1);
  EXPECT_EQ(manipulator.getTarget().x, body->getPart(1)->pos.x) << "the target starts at the new part";
  manipulator.release();
  EXPECT_FALSE(manipulator.isHolding());
  EXPECT_EQ(body->holders, 0);
  EXPECT_EQ(world().stepCallbacks.size(), callbacks);
}

TEST_F(ManipulatorTest, ThePullFadesInOverTwentyStepsAndTheVelocityIsHalved) {
  MechPart* part = body->getPart(0);
  manipulator.grab(part);
  manipulator.setTarget(part->pos + Pt3D(2, 0, 0));
  // Kinetrel turns the pull into a velocity change of f / m, then the damping halves it.
  const double perUnit = 0.5 * 2 / part->m;
  struct Case {
    int step;
    double pull;  // share of the full spring force
  } cases[] = {{1, 1.0 / 20}, {2, 2.0 / 20}, {19, 19.0 / 20}, {20, 1}, {21, 1}, {40, 1}};
  // Counts the steps taken so far. For the row with step 19 two are done, so the inner loop takes
  // steps 3 to 18 and the measured call is the 19th, with 19/20 of the full pull.
  int done = 0;
  for (const Case& c : cases) {
    while (done < c.step - 1) {
      velocityAfterStep(part);
      done++;
    }
    EXPECT_NEAR(velocityAfterStep(part).x, perUnit * c.pull, 1e-12) << "step " << c.step;
    done++;
  }
  body->move(Pt3D(0, 0, 5));  // clear of the ground: the target stays
  manipulator.setTarget(part->pos);
  // The target lies on the part, so the spring gives no force and only the halving remains: (2, 4,
  // -6) becomes (1, 2, -3).
  part->v = Pt3D(2, 4, -6);
  manipulator.step();
  EXPECT_NEAR(part->v.x, 1, 1e-12);
  EXPECT_NEAR(part->v.y, 2, 1e-12);
  EXPECT_NEAR(part->v.z, -3, 1e-12);
}

// The limit is checked before the rise and the result is not clamped: 19.995 still gains 0.01 and
// ends at 20.005, while 20 stays.
TEST_F(ManipulatorTest, TheTargetRisesWhileTheBodyIsNearTheGroundUpToTwenty) {
  struct Case {
    double raiseBody;  // moved up before the step
    double targetZ;
    double rise;
  } cases[] = {
      {0, 3, 0.01},        // resting on the ground
      {0, 19.995, 0.01},   // still below the limit
      {0, 20, 0},          // at the limit
      {5, 3, 0},           // well clear of the ground
  };
  for (const Case& c : cases) {
    body->move(Pt3D(0, 0, c.raiseBody));
    manipulator.grab(body->getPart(0));
    manipulator.setTarget(Pt3D(body->getPart(0)->pos.x, body->getPart(0)->pos.y, c.targetZ));
    manipulator.step();
    EXPECT_NEAR(manipulator.getTarget().z, c.targetZ + c.rise, 1e-9) << c.raiseBody << " " << c.targetZ;
    // Each row lets go and moves the body back down, so the next starts from the same resting
    // place with a new hold.
    manipulator.release();
    body->move(Pt3D(0, 0, -c.raiseBody));
  }
}

TEST_F(ManipulatorTest, WorldStepsPullTheHeldCreatureUp) {
  MechPart* part = body->getPart(0);
  manipulator.grab(part);
  const double startZ = part->pos.z;
  // At 0.01 a step the target can rise by 3 at most in 300 steps, and it stops rising once the
  // body is clear of the ground, so the checks ask for less.
  for (int i = 0; i < 300; i++) world().step();
  EXPECT_GT(manipulator.getTarget().z, startZ + 1);
  EXPECT_GT(part->pos.z, startZ + 0.5) << "the creature follows its rising target";
}

// The marker is built at the first grab and then kept: release only takes it out of the world, and
// the next grab puts the same object back.
TEST_F(ManipulatorTest, TheMarkerCollidesWithNothingIsNeverPickedAndFollowsTheTarget) {
  EXPECT_EQ(manipulator.getMarker(), nullptr);
  manipulator.grab(body->getPart(0));
  MechObject* marker = manipulator.getMarker();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->world, &world());
  EXPECT_EQ(marker->getPartCount(), 1);
  EXPECT_EQ(marker->selfmask, 0);
  EXPECT_EQ(marker->othermask, 0);
  EXPECT_EQ(marker->bodyFlags & MechObject::SURFACE_CONTACT, 0) << "not pickable";
  EXPECT_EQ(marker->bodyFlags & Manipulator::MARKER_FLAG, Manipulator::MARKER_FLAG);
  manipulator.setTarget(Pt3D(7, 8, 9));
  const int changes = marker->changeCounter;
  manipulator.step();
  // Only x and y are compared, because the step may also raise the target's z while the body is
  // near the ground.
  EXPECT_EQ(marker->getPart(0)->pos.x, 7);
  EXPECT_EQ(marker->getPart(0)->pos.y, 8);
  // The counter must move by one per step, which tells users of the body that its position
  // changed.
  EXPECT_EQ(marker->changeCounter, changes + 1);
  manipulator.release();
  EXPECT_EQ(marker->world, nullptr) << "the marker leaves with the hold";
  manipulator.grab(body->getPart(1));
  EXPECT_EQ(manipulator.getMarker(), marker) << "built once";
  EXPECT_EQ(marker->world, &world());
}

// The hold has to end without a call to release: the step callback and the marker leave the world
// as the creature is deleted, and the counter reads 20.
TEST_F(ManipulatorTest, DeletingTheHeldCreatureLeavesTheManipulatorIdle) {
  manipulator.grab(body->getPart(0));
  for (int i = 0; i < 3; i++) world().step();
  // Taken while the hold is active, so its own callback is included and one fewer must remain
  // afterwards.
  const int callbacks = world().stepCallbacks.size();
  LiveGroup* group = simulator->getPopulations().getPopulation(0);
  group->deleteCreature(0);
  EXPECT_FALSE(manipulator.isHolding());
  EXPECT_EQ(manipulator.getGripCounter(), 20);
  EXPECT_EQ(world().stepCallbacks.size(), callbacks - 1);
  EXPECT_EQ(manipulator.getMarker()->world, nullptr);
  for (int i = 0; i < 3; i++) world().step();  // nothing may reach the freed body
  manipulator.step();
}

}  // namespace
