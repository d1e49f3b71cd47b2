// tests/desktop/scene/creature_slots_test.cpp - creature bodies when every user-data slot of the mechanical records is taken.
//
// Its own program: the slots are claimed for the rest of the process.
#include "desktop/scene/creature_display.h"

#include "sim/physics/mech_object.h"
#include "sim/physics/mech_user_slots.h"
#include "tests/desktop/scene/creature_world.h"

namespace {

using CreatureSlots = CreatureWorld;

TEST_F(CreatureSlots, WithoutAFreeSlotNoBodyIsBuiltAndSlotZeroIsLeftToItsUser) {
  Creature* c = born("p:\np:1\nj:0,1\n", "A");
  while (mechUserSlots().claim() != 0) {
  }
  MechObject& mech = *c->getBody();
  int owner = 0;
  mech.userData[0] = &owner;
  mech.getPart(0)->userData[0] = &owner;
  CreatureObj3D b(&style);
  b.body = &mech;
  EXPECT_FALSE(b.buildBody());
  EXPECT_EQ(CreatureObj3D::displaySlot(), 0);
  int errors = 0;
  for (const LogCapture::Entry& e : log.entries())
    errors += e.object == "CreatureObj3D" && e.method == "buildBody" && e.level == LOG_ERROR;
  EXPECT_EQ(errors, 1) << log.text();
  EXPECT_EQ(b.childCount(), 0);
  EXPECT_EQ(mech.userData[0], &owner);
  EXPECT_EQ(mech.getPart(0)->userData[0], &owner);

  CreatureDisplay display(&simulator->getMechWorld(), &style);
  display.prepare();
  EXPECT_EQ(display.childCount(), 0);
  EXPECT_EQ(mech.userData[0], &owner);
}

}  // namespace
