// tests/sim/scripts/creature_script_test.cpp - the script class Creature of a Simulator's creatures, and stale creature values.
#include "sim/population/creature.h"

#include "foundation/log/log.h"
#include "sim/population/live_group.h"
#include "sim/population/live_library.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using CreatureScript = SimulatorScripts;

// Runs small scripts against a Simulator and compares the text of what they return, along with the
// errors they log. Most scripts add creatures to Populations[0] from a genotype in format 0, and
// later scripts in the same test find them again by index, because the simulator keeps its state
// between calls. The later tests hold script values across a kill or a group removal and check
// that they notice their target is gone instead of reading it.
const char* const onePart = "var c=Populations[0].add(\"//0\\np:\\n\");";
// Three parts in a row at x = 0, 1 and 2, with joints 0-1 and 1-2. The middle part is the one with
// two joints.
const char* const stick = "var c=Populations[0].add(\"//0\\np:\\np:1\\np:2\\nj:0,1\\nj:1,2\\n\");";

TEST_F(CreatureScript, OnePartBody) {
  std::string s = onePart;
  expectTexts({
      {(s + "return c.numparts;").c_str(), "1"},
      {(s + "return c.size_x;").c_str(), "2.0"},
      {(s + "return c.getMechPart(0).m==1;").c_str(), "1"},
      {(s + "return c.getPart(-1);").c_str(), "null"},
      {(s + "return c.getPart(c.numparts);").c_str(), "null"},
      {(s + "return c.getMechJoint(0);").c_str(), "null"},
      {(s + "return c.getPart(0).x;").c_str(), "0.0"},
      {(s + "return c.population.name;").c_str(), "Live creatures"},
  });
}

// The ends of the stick have one joint each and the middle part two, hence 1, 2, 1. A part without
// joints still has mass 1, as the one-part body shows.
TEST_F(CreatureScript, KinetrelMassIsTheNumberOfAttachedJoints) {
  std::string s = stick;
  expectTexts({
      {(s + "return [c.getMechPart(0).m, c.getMechPart(1).m, c.getMechPart(2).m];").c_str(), "[1.0,2.0,1.0]"},
      {(s + "return c.numjoints;").c_str(), "2"},
      {(s + "return c.getMechJoint(1).part1==c.getMechPart(1);").c_str(), "1"},
      {(s + "return c.getMechJoint(0).dx;").c_str(), "1.0"},
  });
}

TEST_F(CreatureScript, UidsCountUpAndNameTheCreature) {
  eval(onePart);
  eval(onePart);
  std::string first = text("return Populations[0][0].uid;"), second = text("return Populations[0][1].uid;");
  ASSERT_EQ(first[0], 'c');
  // A uid is a letter followed by a number, so the first character is cut off before the numbers
  // are compared.
  EXPECT_EQ(std::stoull(second.substr(1)), std::stoull(first.substr(1)) + 1);
  EXPECT_EQ(text("return Populations[0].findUID(\"" + second + "\");"), "1");
  EXPECT_EQ(text("return Populations[0].get(\"" + second + "\").uid;"), second);
  EXPECT_EQ(text("return Populations[0].findUID(\"x1\");"), "-1");
}

// Accuracies 0 and 1 give a count, while others give null and an error. Read as unsigned, -1
// becomes a huge value and is refused like 2.
TEST_F(CreatureScript, CheckCollisionsRefusesAnUnknownAccuracy) {
  EXPECT_EQ(text(std::string(onePart) + "return c.checkCollisions(0,2);"), "null");
  EXPECT_TRUE(log.has("Creature", "checkCollisions", LOG_ERROR, "Accuracy=2 not implemented")) << log.text();
  EXPECT_EQ(text("return Populations[0][0].checkCollisions(0,0);"), "0");
  EXPECT_EQ(text("return Populations[0][0].checkCollisions(0,-1);"), "null");  // taken unsigned
}

TEST_F(CreatureScript, BoundingBoxCollisionsNeedOverlapNotTouch) {
  // Two one-part creatures of size 1: centres 2 apart only touch, 1.5 apart overlap.
  eval("var a=Populations[0].add(\"//0\\np:\\n\"); var b=Populations[0].add(\"//0\\np:\\n\");"
       "b.locationMoveBy(2,0,0);");
  EXPECT_EQ(text("return Populations[0][0].boundingBoxCollisions(0);"), "0");
  // The move is relative, so b goes from x = 2 to 1.5. Its box shifts from 1..3, which meets a's
  // -1..1 only at the edge, to 0.5..2.5, which overlaps it by 0.5.
  eval("Populations[0][1].locationMoveBy(-0.5,0,0);");
  EXPECT_EQ(text("return Populations[0][0].boundingBoxCollisions(0);"), "1");
  EXPECT_EQ(text("return Populations[0][0].checkCollisions(0,1);"), "1");
  EXPECT_EQ(text("return Populations[0][0].boundingBoxCollisions(6);"), "0");
}

TEST_F(CreatureScript, NumRaisesTheLargestNumber) {
  eval(onePart);
  eval("Simulator.last_creature_num=100;");
  // Setting a number above the counter raises it (100 to 500), and a lower one such as 7 leaves it
  // there. The next creature born therefore gets 501, not 8.
  EXPECT_EQ(text("Populations[0][0].num=500; return Simulator.last_creature_num;"), "500");
  EXPECT_EQ(text("Populations[0][0].num=7; return Simulator.last_creature_num;"), "500");
  EXPECT_EQ(text(std::string(onePart) + "return c.num;"), "501");
  Creature* c = simulator->getPopulations().getPopulation(0)->creatureAt(0);
  // The script above left this creature at 7, so setting 7 again reports no change.
  EXPECT_EQ(c->setNum(7), 0);  // unchanged
  EXPECT_EQ(c->setNum(8), PSET_CHANGED);
}

TEST_F(CreatureScript, MovingMovesTheReportedCentre) {
  eval(stick);
  EXPECT_EQ(text("var c=Populations[0][0]; return [c.center_x, c.center_y];"), "[1.0,0.0]");
  // These steps build on each other, as the creature stays where the last script put it: centre
  // (1,0) plus the move (2,3) gives (3,3).
  EXPECT_EQ(text("var c=Populations[0][0]; c.locationMoveBy(2,3,0); return [c.center_x, c.center_y];"),
            "[3.0,3.0]");
  EXPECT_EQ(text("var c=Populations[0][0]; c.locationSetBboxLow(0,0,0); return c.pos_x;"), "0.0");
  EXPECT_EQ(text("var c=Populations[0][0]; c.locationSetBboxCenter(10,10,10); return c.bboxCenter.x;"), "10.0");
  // The line before put the centre of the bounding box at (10,10,10). That point maps to local 0,
  // so local coordinates do not start at the low corner.
  EXPECT_EQ(text("var c=Populations[0][0]; return c.worldToLocal(10,10,10).x;"), "0.0");
}

TEST_F(CreatureScript, IndexFollowsRemovalsBefore) {
  for (int i = 0; i < 3; i++) eval(onePart);
  // c was taken at index 2; deleting the creature at 0 shifts it to 1, and the held value follows
  // the creature, not the slot.
  EXPECT_EQ(text("var c=Populations[0][2]; Populations[0].delete(0); return c.index;"), "1");
  EXPECT_EQ(text("return Populations[0].size;"), "2");
}

// A value held by a script after its creature is gone reads as null and says why.
TEST_F(CreatureScript, StaleValuesReadAsNullWithAnError) {
  // Put in front of each case, so the values are taken and the creature killed within one script.
  // pos, orient and axis come from the part, and axis is reached through orient.
  const std::string killed =
      "var c=Populations[0].add(\"//0\\np:\\np:1\\nj:0,1\\n\"); var part=c.getMechPart(0);"
      "var joint=c.getMechJoint(0); var pos=part.pos; var orient=part.orient; var axis=orient.x;"
      "Populations[0].kill(c);";
  // object and method name the source of the expected error, and result is what the script still
  // returns: an error does not stop it.
  struct Case {
    const char* statement;
    const char* object;
    const char* method;
    const char* result;
  };
  // Properties of a stale creature, part or joint read as null, but vector components read as 0.0
  // and writes to them are dropped. A set() from a stale value leaves its target alone: the new
  // Orient keeps x.x = 1, and p keeps its 1.
  const Case cases[] = {
      {"return c.uid;", "Creature", "uid", "null"},
      {"return c.energy;", "Creature", "energy", "null"},
      {"return c.getMechPart(0);", "Creature", "getMechPart", "null"},
      {"c.energy=3; return 1;", "Creature", "energy", "1"},
      {"return part.x;", "MechPart", "x", "null"},
      {"return part.pos;", "MechPart", "pos", "null"},
      {"return joint.part1;", "MechJoint", "part1", "null"},
      {"return pos.x;", "XYZ", "access", "0.0"},
      {"pos.x=5; return pos.x;", "XYZ", "access", "0.0"},
      {"return orient.x.x;", "XYZ", "access", "0.0"},
      {"var o=Orient.new(); o.set(orient); return o.x.x;", "Orient", "fromObject", "1.0"},
      {"return axis.y;", "XYZ", "access", "0.0"},
      {"Populations[0].kill(c); return 1;", "Creature", "fromObject", "1"},
      {"var p=(1,2,3); p.set(pos); return p.x;", "XYZ", "fromObject", "1.0"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so that an error logged by an earlier case cannot satisfy
    // this one.
    LogCapture one;
    EXPECT_EQ(text(killed + c.statement), c.result) << c.statement;
    EXPECT_TRUE(one.has(c.object, c.method, LOG_ERROR, "deleted")) << c.statement << "\n" << one.text();
  }
  EXPECT_EQ(text("return Populations[0].size;"), "0");
}

TEST_F(CreatureScript, StaleValuesOfAPopulationAndItsIterator) {
  // The prefix can run again for each check: deleting group 1 leaves just the first population, so
  // the next Food gets index 1 again.
  const std::string removed =
      "var p=Populations.addGroup(\"Food\"); p.add(\"//0\\np:\\n\"); var it=p.iterator; var c=p[0];"
      "Populations.deleteGroup(1);";
  LogCapture one;
  EXPECT_EQ(text(removed + "return p.size;"), "null");
  EXPECT_TRUE(one.has("Population", "size", LOG_ERROR, "deleted")) << one.text();
  EXPECT_EQ(text(removed + "return it.next;"), "0");
  EXPECT_EQ(text(removed + "return it.value;"), "null");
  EXPECT_EQ(text(removed + "return c.name;"), "null");
}

TEST_F(CreatureScript, DriveVectorsReferToTheCreature) {
  eval(onePart);
  // d refers to the creature's own vector, so writing d.x changes c.drive. Assigning something
  // that is no vector, such as 5 below, leaves the old 0.5.
  EXPECT_EQ(text("var c=Populations[0][0]; var d=c.drive; d.x=0.5; return c.drive.x;"), "0.5");
  EXPECT_EQ(text("var c=Populations[0][0]; c.driveLocal=(1,2,3); return c.driveLocal.y;"), "2.0");
  EXPECT_EQ(text("var c=Populations[0][0]; c.drive=5; return c.drive.x;"), "0.5");
}

}  // namespace
