// tests/sim/camera/creature_selection_test.cpp - CreatureSelection: adding, removing, clearing and creatures that die selected.
#include "sim/camera/creature_selection.h"

#include "sim/population/creature.h"
#include "tests/sim/lambda_callback.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Puts a selection owned by the test among the simulator's global objects, where scripts find it
// as CreatureSelection, and counts its change callbacks in changes, so a test can drive it from
// script and check both sides.
class CreatureSelectionScript : public SimulatorScripts {
 protected:
  void SetUp() override {
    SimulatorScripts::SetUp();
    // Uses the simulator, so the base SetUp has to come before it.
    simulator->getGlobalCode().addObject(&selection.getParam());
    selection.changedCallbacks.add(new LambdaCallback([this](intptr_t argument) {
      changes++;
      EXPECT_EQ(argument, 0);
    }));
  }
  // The selection is a member of this class and dies before the members of the base class; without
  // this removal the global code would still list the param of a destroyed object.
  void TearDown() override { simulator->getGlobalCode().removeObject(&selection.getParam()); }

  CreatureSelection selection;
  int changes = 0;
};

// a has one part and b has two, so numparts tells them apart. The variables live only in the
// script that declares them; later scripts reach a as Populations[0][0] and b as
// Populations[0][1].
const std::string twoCreatures =
    "var a=Populations[0].add(\"//0\\np:\\n\"); var b=Populations[0].add(\"//0\\np:\\np:1\\nj:0,1\\n\");";

TEST_F(CreatureSelectionScript, KeepsTheOrderOfSelectionAndAnswersNullOutsideIt) {
  // The entries are b, a, b, so parts read 2 then 1, and 3 is the first index past the end.
  // Removing b takes its first entry and leaves a, b: 1 then 2.
  expectTexts({
      {(twoCreatures + "CreatureSelection.add(b); CreatureSelection.add(a); CreatureSelection.add(b);"
                       "return CreatureSelection.count;")
           .c_str(),
       "3"},
      {"return CreatureSelection.get(0).numparts;", "2"},
      {"return CreatureSelection.get(1).numparts;", "1"},
      {"return CreatureSelection.get(-1);", "null"},
      {"return CreatureSelection.get(3);", "null"},
      // A creature selected twice: one removal leaves one entry.
      {"CreatureSelection.remove(Populations[0][1]); return CreatureSelection.count;", "2"},
      {"return CreatureSelection.get(0).numparts;", "1"},
      {"return CreatureSelection.get(1).numparts;", "2"},
  });
  // Three adds and one removal; reading count or get fires nothing.
  EXPECT_EQ(changes, 4);
}

TEST_F(CreatureSelectionScript, ValuesThatAreNotCreaturesAreIgnored) {
  int warnings = log.getWarningCount();
  expectTexts({
      {"CreatureSelection.add(null); CreatureSelection.add(5); CreatureSelection.add(Populations[0]);"
       "CreatureSelection.remove(\"x\"); return CreatureSelection.count;",
       "0"},
  });
  // An ignored value fires nothing, unlike the removal of a creature that is not selected, which
  // the next test counts.
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(log.getWarningCount(), warnings) << log.text();
}

TEST_F(CreatureSelectionScript, EveryChangeFiresTheCallbacksEvenWhenNothingChanged) {
  eval((twoCreatures + "CreatureSelection.remove(a);").c_str());
  EXPECT_EQ(changes, 1);
  eval("CreatureSelection.clear();");
  EXPECT_EQ(changes, 2);
  eval("CreatureSelection.add(Populations[0][0]); CreatureSelection.add(Populations[0][1]); CreatureSelection.clear();");
  // 2 so far, plus two adds, plus one for clear, which fires once however many entries it drops.
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(selection.count(), 0);
}

TEST_F(CreatureSelectionScript, AKilledCreatureLeavesTheSelectionAtOnce) {
  eval((twoCreatures + "CreatureSelection.add(a); CreatureSelection.add(b); CreatureSelection.add(a);").c_str());
  ASSERT_EQ(selection.count(), 3);
  changes = 0;
  eval("Populations[0].delete(Populations[0][0]);");
  // Both entries of a go, each removal firing once; b keeps its place.
  EXPECT_EQ(changes, 2);
  ASSERT_EQ(selection.count(), 1);
  EXPECT_EQ(text("return CreatureSelection.get(0).numparts;"), "2");
  // With a gone, b has moved to index 0, so the same statement now kills b.
  eval("Populations[0].delete(Populations[0][0]);");
  EXPECT_EQ(selection.count(), 0);
  EXPECT_EQ(changes, 3);
}

TEST_F(CreatureSelectionScript, ClearedEntriesNoLongerFollowTheirCreatures) {
  eval((twoCreatures + "CreatureSelection.add(a); CreatureSelection.clear(); CreatureSelection.add(b);").c_str());
  changes = 0;
  eval("Populations[0].clear();");
  EXPECT_EQ(changes, 1);  // only b's entry, not the cleared one of a
  EXPECT_EQ(selection.count(), 0);
}

TEST(CreatureSelectionAlone, ASelectionDestroyedFirstLeavesNoNodeInTheCreature) {
  // The destructor must take its nodes out, or the creature's death would call into freed memory.
  TempDir tmp;
  AppFilesystem app;
  parseAppOptions(app, {"zylos", "-d" + tmp / "home", "-D" + tmp / "resources"});
  std::filesystem::create_directories(tmp / "resources");
  app.setup();
  Simulator simulator;
  simulator.init();
  Creature* creature = Creature::fromObject(simulator.eval(SString("return Populations[0].add(\"//0\\np:\\n\");")));
  ASSERT_NE(creature, nullptr);
  int before = creature->onDelete.size();
  {
    // The inner scope ends the selection while the creature still lives.
    CreatureSelection selection;
    selection.add(creature);
    selection.add(creature);
    // Every entry has its own node, even when the same creature is added twice.
    EXPECT_EQ(creature->onDelete.size(), before + 2);
  }
  EXPECT_EQ(creature->onDelete.size(), before);
}

}  // namespace
