// tests/sim/events/simulator_events_test.cpp - SimulatorEvents: step and checkpoint events, gene pool and population list changes.
#include "sim/events/simulator_events.h"

#include "sim/events/event.h"
#include "sim/events/event_receiver.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs scripts in a simulator and compares the event texts that arrive at a connected receiver.
// The fixture builds the simulator first, because the events are constructed on it, and releases
// the events before the simulator goes. Each test takes a source from the events object, either
// directly or through its gene pool tracker or script view, and lets a script cause the change.
// The receiver keeps the texts in order of arrival, so the comparisons also check the sequence.
class KeepingReceiver : public EventReceiver {
 public:
  void eventReceived(const SString& text, void*) override { texts.push_back(text.c_str()); }
  std::vector<std::string> texts;
};

class SimulatorEventsTest : public SimulatorScripts {
 protected:
  void SetUp() override {
    SimulatorScripts::SetUp();
    events = std::make_unique<SimulatorEvents>(simulator.get(), nullptr, nullptr);
  }
  void TearDown() override { events.reset(); }

  std::unique_ptr<SimulatorEvents> events;
  KeepingReceiver receiver;
};

// Builds the expected text of a list change. In the tests below type 0 comes with an addition, 1
// with a removal and 2 with a change.
std::string listChange(int type, int pos, const std::string& id) {
  return "ListChange:\ntype:" + std::to_string(type) + "\npos:" + std::to_string(pos) + "\nid:" + id + "\n\n";
}

TEST_F(SimulatorEventsTest, OneStepEventPerStepWithTheNumberBeforeTheStep) {
  receiver.connect(&events->getStepSource());
  // The counter starts at 7 and each event carries the value before its step, so two steps give 7
  // and 8, not 8 and 9.
  eval("Simulator.stepNumber=7; Simulator.start(); Simulator.step(); Simulator.step(); Simulator.stop();");
  EXPECT_EQ(receiver.texts, (std::vector<std::string>{"SimStep:\nticks:7\n\n", "SimStep:\nticks:8\n\n"}));
}

TEST_F(SimulatorEventsTest, CheckpointCarriesTicksAndData) {
  receiver.connect(&events->getCheckpointSource());
  eval("Simulator.stepNumber=3; Simulator.checkpointData(5);");
  // The data arrives in serialized form with its prefix, not as the bare number.
  EXPECT_EQ(receiver.texts, std::vector<std::string>{"Checkpoint:\nticks:3\ndata:@Serialized:5\n\n"});
}

TEST_F(SimulatorEventsTest, GenotypeAddedToPoolZeroGivesItsUid) {
  EventSource* pool = events->getGenePoolTracker().getGroupSource(0);
  ASSERT_NE(pool, nullptr);
  receiver.connect(pool);
  std::string uid = eval("return GenePools[0].add(\"X\").uid;").getString().c_str();
  ASSERT_FALSE(uid.empty());
  eval("Simulator.refreshGUI();");
  // The addition names the genotype by position and uid. The change that follows concerns no
  // single member and has position -1 and an empty id.
  EXPECT_EQ(receiver.texts, (std::vector<std::string>{listChange(0, 0, uid), listChange(2, -1, "")}));
}

TEST_F(SimulatorEventsTest, GenePoolsComeAndGoWithTheirSources) {
  receiver.connect(&events->getGenePoolTracker().getSource());
  eval("GenePools.addGroup(\"second\");");
  EXPECT_EQ(events->getGenePoolTracker().getGroupCount(), 2);
  KeepingReceiver members;
  // Connected to the source of the pool that is deleted next. The source goes with its pool and
  // has to take this link along, or the receiver would keep a dangling one.
  members.connect(events->getGenePoolTracker().getGroupSource(1));
  eval("GenePools.deleteGroup(1);");
  // Naming the new pool is a change of it.
  EXPECT_EQ(receiver.texts,
            (std::vector<std::string>{listChange(0, 1, ""), listChange(2, 1, ""), listChange(1, 1, "")}));
  EXPECT_TRUE(members.getLinks().empty());
  EXPECT_EQ(events->getGenePoolTracker().getGroupSource(1), nullptr);
  // The group count is the first index out of range and must give null.
  EXPECT_EQ(events->getPopulationTracker().getGroupSource(events->getPopulationTracker().getGroupCount()), nullptr);
}

TEST_F(SimulatorEventsTest, ScriptViewGivesSourcesAndNullOutOfRange) {
  simulator->getGlobalCode().addObject(&events->getScriptView());
  // Only pool 0 exists, and Populations.size is one past the last population, so both lookups give
  // null instead of an error.
  EXPECT_EQ(text("return [SimulatorEvents.genchanged(0)!=null, SimulatorEvents.genchanged(1), "
                 "SimulatorEvents.livechanged(Populations.size), SimulatorEvents.msg];"),
            "[1,null,null,null]");
  EXPECT_EQ(text("return SimulatorEvents.simstep.interface.size;"), "1");
  // The script view belongs to the events object, which is destroyed in TearDown while the
  // simulator still exists. Its global code must not keep the entry.
  simulator->getGlobalCode().removeObject(&events->getScriptView());
}

// The Interface of a source describes the event structure, which outlives the
// source: a gene pool's source goes with the pool, its description stays.
TEST_F(SimulatorEventsTest, InterfaceOfARemovedSourceStaysSound) {
  simulator->getGlobalCode().addObject(&events->getScriptView());
  // The script takes the interface while the pool exists and reads it after the deletion. The
  // three properties are the fields type, pos and id of a list change.
  EXPECT_EQ(text("GenePools.addGroup(\"second\"); var i=SimulatorEvents.genchanged(1).interface; "
                 "GenePools.deleteGroup(1); return [i.name, i.size, i.getId(0), SimulatorEvents.genchanged(1)];"),
            "[ListChange,3,type,null]");
  simulator->getGlobalCode().removeObject(&events->getScriptView());
}

}  // namespace
