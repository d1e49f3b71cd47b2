// tests/sim/scripts/simulator_creature_settings_test.cpp - the Simulator's creature settings, numbers and populations.
#include "sim/simulator/simulator.h"

#include "foundation/param/param.h"
#include "model/joint.h"
#include "model/model.h"
#include "sim/population/body_constraints.h"
#include "sim/physics/body_noise.h"
#include "sim/population/creature.h"
#include "sim/population/live_library.h"
#include "sim/population/the_group.h"
#include "tests/sim/lambda_callback.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

using SimulatorCreatureSettings = SimulatorScripts;

TEST_F(SimulatorCreatureSettings, SettingsListsHoldThemInOrder) {
  MutableParamList& params = simulator->getSimParams();
  // Only neighbouring positions are compared: body noise must directly follow the neuro settings,
  // and the user scripts must directly follow the body constraints. Lists added elsewhere do not
  // disturb the test.
  int nnsim = params.findPlain(&simulator->getNeuroNetConfig());
  EXPECT_EQ(params.findPlain(&BodyNoise::getStaticParam()), nnsim + 1);
  EXPECT_EQ(params.findMutable(&simulator->getUserScripts().getParam()), params.findPlain(&bodyConstraintsParam()) + 1);
  expectTexts({
      {"return [CreatureSettings.minjoint, CreatureSettings.maxjoint];", "[0.0,2.0]"},
      {"return [CreatureSettings.bnoise_struct, CreatureSettings.bnoise_vel];", "[0.0,0.0]"},
      {"return sim_params.bnoise_vel;", "0.0"},
  });
}

TEST_F(SimulatorCreatureSettings, ConstraintsAreTheModelsJointLimits) {
  // The stick of 1.8 used below lies between this limit and the default of 2, so it is refused
  // only because the script's value reached Model.
  eval("CreatureSettings.maxjoint=1.5;");
  EXPECT_EQ(Model::getMaximalJoint().d.x, 1.5);
  // A stick longer than the limit is refused.
  EXPECT_EQ(text("return Populations[0].add(\"//0\\np:\\np:1.8\\nj:0,1\\n\");"), "null");
  // The limits are static in Model and outlive this simulator, so the reset also keeps 1.5 from
  // leaking into later tests.
  eval("Simulator.resetToDefaults();");
  EXPECT_EQ(Model::getMaximalJoint().d.x, 2);
  EXPECT_EQ(Model::getMinimalJoint().d.x, 0);
}

// Ten sticks are eleven Parts and ten Joints; the converter stops at the limit.
TEST_F(SimulatorCreatureSettings, AGenotypePastTheElementLimitIsRefusedWithOneError) {
  EXPECT_EQ(text("return CreatureSettings.maxelements;"), std::to_string(Model::kDefaultElementLimit));
  // Ten sticks need 11 + 10 = 21 elements, one more than this limit.
  eval("CreatureSettings.maxelements=20;");
  EXPECT_EQ(Model::getElementLimit(), 20);
  struct Case {
    const char* statement;
    const char* result;
    const char* object;  // of the one error
    const char* part;
  };
  const Case cases[] = {
      {"return Genotype.newFromString(\"XXXXXXXXXX\").numparts;", "0", "Model", "More than 20 elements"},
      {"return Populations[0].add(\"XXXXXXXXXX\");", "null", "LiveLibrary", "1 error(s) while creating"},
  };
  for (const Case& c : cases) {
    size_t before = log.entries().size();
    EXPECT_EQ(text(c.statement), c.result) << c.statement;
    std::vector<LogCapture::Entry> errors;
    // Only entries logged since this statement count, so an error from the previous case is not
    // counted again.
    for (size_t i = before; i < log.entries().size(); i++)
      if (log.entries()[i].level >= LOG_ERROR) errors.push_back(log.entries()[i]);
    EXPECT_EQ(errors.size(), 1u) << c.statement << "\n" << log.text();
    // The checks below read the first error, so a case without one is skipped after its failure is
    // recorded.
    if (errors.empty()) continue;
    EXPECT_EQ(errors[0].object, c.object) << c.statement;
    EXPECT_NE(errors[0].text.find(c.part), std::string::npos) << errors[0].text;
  }
  // Nine sticks make 10 Parts and 9 Joints, 19 elements in all, which is within the limit.
  EXPECT_EQ(text("return Populations[0].add(\"XXXXXXXXX\").numparts;"), "10") << "twenty fit";
  eval("Simulator.resetToDefaults();");
  EXPECT_EQ(Model::getElementLimit(), Model::kDefaultElementLimit);
}

TEST_F(SimulatorCreatureSettings, BodyDisturbanceMovesParts) {
  // Without noise the part stays exactly where the genotype puts it, which gives the baseline for
  // the comparison below.
  EXPECT_EQ(text("return Populations[0].add(\"//0\\np:1,2,3\\n\").getPart(0).y;"), "2.0");
  eval("CreatureSettings.bnoise_struct=1;");
  std::string moved = text("var c=Populations[0].add(\"//0\\np:1,2,3\\n\"); return [c.getPart(0).x,c.getPart(0).y];");
  // The displacement is not predicted; the test only requires that the position differs from the
  // undisturbed one.
  EXPECT_NE(moved, "[1.0,2.0]");
  eval("Simulator.resetToDefaults();");
  EXPECT_EQ(BodyNoise::global().bnoise_struct, 0);
}

TEST_F(SimulatorCreatureSettings, LastCreatureNumIsProcessWide) {
  eval("Simulator.last_creature_num=41;");
  EXPECT_EQ(Creature::getLastNum(), 41);
  EXPECT_EQ(text("return Populations[0].add(\"//0\\np:\\n\").num;"), "42");
  // A second simulator reports the same number 42, and creating it does not restart the count.
  Simulator other;
  EXPECT_EQ(other.getParam().getIntById("last_creature_num"), 42);
  eval("Simulator.resetToDefaults();");
  EXPECT_EQ(Creature::getLastNum(), 0);
  EXPECT_EQ(text("return Simulator.populations.size;"), "1");
}

TEST_F(SimulatorCreatureSettings, RefreshGUIAnnouncesEveryPopulation) {
  eval("Populations.addGroup(\"b\");");
  // Each callback records its group number times 10 plus the index it is given. The index is -1
  // here, so group 0 gives -1 and group 1 gives 9.
  std::vector<intptr_t> seen;
  LiveLibrary& populations = simulator->getPopulations();
  for (int i = 0; i < 2; i++)
    populations.getGroup(i)->onChange.add(
        new LambdaCallback([&seen, i](intptr_t index) { seen.push_back(i * 10 + index); }));
  eval("Simulator.refreshGUI(); Populations[1].refreshGUI();");
  // The simulator's refresh reaches both groups in order, giving -1 and 9. The refresh of the
  // second group alone adds the last 9.
  EXPECT_EQ(seen, (std::vector<intptr_t>{-1, 9, 9}));
}

}  // namespace
