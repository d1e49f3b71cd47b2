// tests/desktop/scene/creature_display_test.cpp - the creature display kept in step with the world's creatures and the visual style.
#include "desktop/scene/creature_display.h"

#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "sim/population/live_group.h"
#include "tests/desktop/scene/creature_world.h"

namespace {

class CreatureDisplayTest : public CreatureWorld {
 protected:
  // The base class comes first because the display is built on its simulator and style.
  void SetUp() override {
    CreatureWorld::SetUp();
    display = std::make_unique<CreatureDisplay>(&simulator->getMechWorld(), &style);
  }
  // Reverse order of SetUp: the display has callbacks registered with the world and the style, and
  // must remove them while both still exist. Resetting an already empty pointer does nothing.
  void TearDown() override {
    display.reset();
    CreatureWorld::TearDown();
  }

  std::vector<std::string> childNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < display->childCount(); i++) names.push_back(display->getChild(i)->name);
    return names;
  }
  // The index is looked up at the moment of deletion, since it may shift as creatures come and go.
  void remove(Creature* c) {
    LiveGroup& population = *simulator->getPopulations().getPopulation(0);
    population.deleteCreature(population.indexOfCreature(c));
  }

  std::unique_ptr<CreatureDisplay> display;
};

// Two prepares in a row must still leave one body: the first builds the bodies, the second finds
// them there.
TEST_F(CreatureDisplayTest, ACreatureBornBeforeTheFirstFrameGetsOneBodyThere) {
  Creature* c = born("p:\n", "Alpha");
  EXPECT_EQ(display->name, "world");
  EXPECT_TRUE(display->noCull);
  EXPECT_EQ(display->childCount(), 0) << "nothing before the first prepare";
  EXPECT_TRUE(display->prepare());
  EXPECT_TRUE(display->prepare());
  ASSERT_EQ(childNames(), std::vector<std::string>{"creature Alpha"});
  EXPECT_EQ(display->findBody(c->getBody()), display->getChild(0));
  EXPECT_EQ(static_cast<CreatureObj3D*>(display->getChild(0))->body, c->getBody());
}

// Once the first prepare has run, B and C appear without another one, through the world's
// callbacks. Removing the middle creature shows that the body is found by its creature and not by
// its place at either end.
TEST_F(CreatureDisplayTest, CreaturesBornLaterJoinAndLeavingDeletesExactlyTheirBody) {
  born("p:\n", "A");
  display->prepare();
  Creature* b = born("p:\n", "B");
  born("p:\n", "C");
  EXPECT_EQ(childNames(), (std::vector<std::string>{"creature A", "creature B", "creature C"}));
  remove(b);
  EXPECT_EQ(childNames(), (std::vector<std::string>{"creature A", "creature C"}));
}

// Deletion happens inside setName, rebuilding waits for the next prepare. Setting the style it
// already has must not trigger the deletion.
TEST_F(CreatureDisplayTest, AStyleChangeDeletesAllBodiesAndTheNextFrameRebuildsThem) {
  born("p:\n", "A");
  born("p:\np:1\nj:0,1\n", "B");
  display->prepare();
  ASSERT_EQ(display->childCount(), 2);
  style.setName("vandor");
  EXPECT_EQ(display->childCount(), 0) << "at once";
  EXPECT_FALSE(display->built);
  display->prepare();
  EXPECT_EQ(childNames(), (std::vector<std::string>{"creature A", "creature B"}));
  style.setName("vandor");
  EXPECT_EQ(display->childCount(), 2) << "the same style again changes nothing";
}

// The creature's display slot holds one pointer, and the body built last overwrites it. The
// display therefore cannot rely on that slot to find its own body when the creature goes.
TEST_F(CreatureDisplayTest, ABodyWhoseSlotASecondBodyTookIsStillDeletedWithItsCreature) {
  Creature* c = born("p:\n", "A");
  display->prepare();
  CreatureObj3D* shown = display->findBody(c->getBody());
  ASSERT_NE(shown, nullptr);
  CreatureObj3D* other = body(c);  // a snapshot of the same creature
  EXPECT_EQ(c->getBody()->userData[CreatureObj3D::displaySlot()], other);
  remove(c);
  EXPECT_EQ(display->childCount(), 0);
  other->detach();
}

// Creatures outlive their bodies across a style change, so the pointers kept in the mechanics, its
// parts and its joints must be cleared or they would dangle. A body clears just the entries that
// still point at itself; those taken over by a newer body stay.
TEST_F(CreatureDisplayTest, ADeletedBodyLeavesNoEntryPointingAtItAndKeepsATakenOverOne) {
  // The text describes two parts and one joint between parts 0 and 1, so that all three kinds of
  // entry exist.
  Creature* c = born("p:\np:1\nj:0,1\n", "A");
  display->prepare();
  MechObject* mech = c->getBody();
  const int slot = CreatureObj3D::displaySlot();
  ASSERT_NE(mech->getPart(1)->userData[slot], nullptr);
  ASSERT_NE(mech->getJoint(0)->userData[slot], nullptr);
  style.setName("vandor");  // deletes every body while the creatures live on
  EXPECT_EQ(mech->userData[slot], nullptr);
  EXPECT_EQ(mech->getPart(0)->userData[slot], nullptr);
  EXPECT_EQ(mech->getPart(1)->userData[slot], nullptr);
  EXPECT_EQ(mech->getJoint(0)->userData[slot], nullptr);

  display->prepare();
  CreatureObj3D* other = body(c);  // takes the entries over from the display's body
  style.setName("boid");
  EXPECT_EQ(mech->userData[slot], other);
  EXPECT_EQ(mech->getPart(0)->userData[slot], other->getPartNode(0));
  other->detach();
}

TEST_F(CreatureDisplayTest, TheBoundsFollowTheCreatures) {
  Creature* c = born("p:\n", "A");
  display->prepare();
  c->getBody()->move(Pt3D(10, 0, 0));
  display->prepare();
  const BoundingSphere& sphere = display->getChild(0)->getBounds();
  // Compared with the part's actual position instead of the number 10, because the move is
  // relative to where the creature was born.
  EXPECT_NEAR(sphere.centre.x, c->getBody()->getPart(0)->pos.x, 1e-4);
}

TEST_F(CreatureDisplayTest, AfterTheDisplayIsGoneCreaturesComeAndGoUnseen) {
  Creature* c = born("p:\n", "A");
  display->prepare();
  MechWorld& world = simulator->getMechWorld();
  // Counts are taken relative to the display's presence, so callbacks registered by others do not
  // disturb the check.
  const int added = world.addedCallbacks.size(), removed = world.removedCallbacks.size();
  display.reset();
  EXPECT_EQ(world.addedCallbacks.size(), added - 1);
  EXPECT_EQ(world.removedCallbacks.size(), removed - 1);
  EXPECT_EQ(style.changed.size(), 0);
  // A death and a birth now run the world's remaining callbacks; one still bound to the deleted
  // display would be called here.
  remove(c);
  born("p:\n", "B");
}

}  // namespace
