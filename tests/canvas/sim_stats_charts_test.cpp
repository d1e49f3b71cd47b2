// tests/canvas/sim_stats_charts_test.cpp - statistics charts: the choice of statistics, sampling at checkpoints and the reload of the experiment definition.
#include "canvas/sim_stats_charts_manager.h"

#include "canvas/canvas_window_container.h"
#include "canvas/perform_chart.h"
#include "canvas/perform_chart_window.h"
#include "canvas/window_object.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/param/member_offset.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "tests/canvas/recording_drawing.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Charts numeric statistics of a simulator through a SimStatsChartsManager and checks when values
// are sampled and when charts disappear. The fixture replaces the simulator's statistics with a
// small table over this struct, so the indices and names are known. Tests reach the manager mostly
// through its script interface, by looking up an id and calling it, and then look at the charts,
// the windows in the container or the log. The rest concerns changes underneath the manager: a
// reloaded definition, statistics that vanish and a simulator destroyed first.
struct Statistics {
  int32_t a = 3;
  SString b;
  double c = 2.5;
  double f = 0;
};

// The group line states how many fields belong to it, here 3, and the assertion below stops the
// build when a field is added without raising that number. The null line ends the table.
constexpr ParamEntry statisticsTable[] = {
    {"G", 1, 3, "Statistics", nullptr, 0, nullptr, nullptr, nullptr},
    {"a", 0, 0, "a", "d", MEMBER_OFFSET(Statistics, a), nullptr, nullptr, nullptr},
    {"b", 0, 0, "b", "s", MEMBER_OFFSET(Statistics, b), nullptr, nullptr, nullptr},
    {"c", 0, 0, "c", "f", MEMBER_OFFSET(Statistics, c), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(statisticsTable));

// A second table over the same struct, which lets a test add a statistic after the manager has
// already listed the first ones.
constexpr ParamEntry moreTable[] = {
    {"G", 1, 1, "More", nullptr, 0, nullptr, nullptr, nullptr},
    {"f", 0, 0, "f", "f", MEMBER_OFFSET(Statistics, f), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(moreTable));

// The simulator's statistics are one group "G" of an integer a, a text b and a float c.
class SimStatsChartsTest : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    // An empty definition file is enough for a script to load "e" later and so trigger a reload.
    writeExpdef("e", "");
    makeSimulator();
    // Removes what the simulator came with, so that index 0 is a and index 2 is c.
    simulator->getStats().clear();
    simulator->getStats().add(stats);
    container.setSize(900, 600);
    manager = new SimStatsChartsManager(*simulator);
    // This script reference keeps the manager alive; the plain pointer beside it is valid only as
    // long as some reference remains.
    managerValue = manager->scriptObject();
    manager->setContainer(&container);
  }
  void TearDown() override {
    managerValue.reset();
    // One test destroys the simulator itself, hence the check. The Param members of this class are
    // destroyed before the inherited simulator, so its list is emptied first.
    if (simulator) simulator->getStats().clear();
  }

  ExtValue call(const char* id, int32_t index) {
    ParamInterface* p = managerValue.getParam();
    ExtValue args[1] = {ExtValue(index)}, result;
    p->call(p->findId(id), args, &result);
    return result;
  }
  // Asks for the type anew on each call, because the list of choices changes when the statistics
  // are reloaded.
  const char* selectedType() {
    ParamInterface* p = managerValue.getParam();
    return p->getType(p->findId("selected"));
  }

  Statistics values;
  Param stats{statisticsTable, &values};
  Param more{moreTable, &values};
  CanvasWindowContainer container;
  RecordingDrawing backEnd{&container};
  SimStatsChartsManager* manager = nullptr;
  ExtObject managerValue;
};

TEST_F(SimStatsChartsTest, SelectedNamesTheNumericStatisticsWithTheirGroups) {
  // The text statistic b cannot be charted, so two choices remain, numbered 0 and 1.
  EXPECT_STREQ(selectedType(), "d 0 1 ~G: a~G: c");
  // Translates a choice into a statistic's index: choice 1 stands for index 2, because b is
  // skipped.
  EXPECT_EQ(manager->chartable, (std::vector<int32_t>{0, 2}));
  EXPECT_STREQ(managerValue.getParam()->getName(), "SimStatsCharts");
  EXPECT_STREQ(SimStatsChartsManager::getStaticParam().getType(0), "d") << "the class table stays as built";
}

TEST_F(SimStatsChartsTest, ChartsSampleAtCheckpointsOnly) {
  ParamInterface* p = managerValue.getParam();
  // This is a position among the choices, so it means c, whereas add and createChart take the
  // index of the statistic itself.
  manager->selected = 1;
  ExtValue args[1], result;
  p->call(p->findId("sscAddSelected"), args, &result);
  auto* window = static_cast<PerformChartWindow*>(WindowObject::fromObject(result));
  ASSERT_NE(window, nullptr) << log.text();
  EXPECT_EQ(window->title, "c");
  // Counted while a chart is open, so the manager's own callback is included; closing the last
  // window must bring the number down by one.
  const int checkpointsBefore = simulator->checkpointCallbacks.size();
  simulator->step();
  // A simulation step by itself records nothing.
  EXPECT_EQ(window->getChart().values.count, 0);
  simulator->checkpoint(ExtValue());
  // Changing the value between the two checkpoints shows that each one reads the statistic afresh:
  // 2.5 first, then 4.0 as the newest.
  values.c = 4.0;
  simulator->checkpoint(ExtValue());
  EXPECT_EQ(window->getChart().values.count, 2);
  EXPECT_FLOAT_EQ(window->getChart().values.valueAgo(0), 4.0f);
  window->closeRequested();
  EXPECT_EQ(simulator->checkpointCallbacks.size(), checkpointsBefore - 1) << "the last chart took the node away";
}

TEST_F(SimStatsChartsTest, LoadingADefinitionRemovesEveryChartWindowAndAnnouncesTheChoice) {
  ASSERT_FALSE(call("add", 0).isNull());
  ASSERT_FALSE(call("add", 2).isNull());
  ASSERT_EQ(container.childCount(), 2);
  int changes = 0;
  // Property 0 adds 1 and another property adds 100, so a final count of 1 proves a single
  // announcement, and that it was for the choice of statistic.
  manager->getInterface().onPropChange.add(new FunctionCallbackNode(
      [](void* count, intptr_t index) { *static_cast<int*>(count) += index == 0 ? 1 : 100; }, &changes));
  simulator->getStats().add(more);
  eval("Simulator.expdef = \"e\";");
  EXPECT_EQ(container.childCount(), 0) << log.text();
  EXPECT_EQ(manager->getChartCount(), 0);
  // The added f is offered as a third choice, so the upper limit rises from 1 to 2.
  EXPECT_STREQ(selectedType(), "d 0 2 ~G: a~G: c~G: f");
  EXPECT_EQ(changes, 1);
}

// A script may keep the manager past the simulator (a global of the command line's code).
TEST_F(SimStatsChartsTest, AManagerOutlivingItsSimulatorLetsGoOfItAndItsStatistics) {
  ASSERT_FALSE(call("add", 2).isNull()) << log.text();
  simulator->checkpoint(ExtValue());
  ASSERT_TRUE(manager->isActive());
  // Destroys the simulator while managerValue still holds the manager, which must drop its pointer
  // and its checkpoint callback.
  simulator.reset();
  EXPECT_EQ(manager->getSimulator(), nullptr);
  EXPECT_FALSE(manager->hasSource());
  EXPECT_FALSE(manager->isActive());
  ASSERT_EQ(manager->getChartCount(), 1);
  EXPECT_EQ(manager->getChart(0)->values.count, 1) << "the chart keeps its values";
  EXPECT_TRUE(call("add", 0).isNull()) << "no statistics left to chart";
  managerValue.reset();  // the last reference: the manager goes without touching the simulator's lists
  EXPECT_EQ(container.childCount(), 0);
}

TEST_F(SimStatsChartsTest, IndicesOutsideTheStatisticsGiveNullWithAnError) {
  // With three statistics the valid indices are 0 to 2, so 3 is the first one past the end.
  EXPECT_TRUE(call("add", 3).isNull());
  EXPECT_TRUE(log.has("SimStatsCharts", "p_add", LOG_ERROR, "index 3 ")) << log.text();
  EXPECT_TRUE(call("createChart", -1).isNull());
  EXPECT_TRUE(log.has("SimStatsCharts", "p_createChart", LOG_ERROR, "index -1 ")) << log.text();
  // Only two choices exist, 0 and 1; the value 2 would be a valid statistic index but is not a
  // valid choice.
  manager->selected = 2;
  ParamInterface* p = managerValue.getParam();
  ExtValue args[1], result;
  p->call(p->findId("sscAddSelected"), args, &result);
  EXPECT_TRUE(result.isNull());
  EXPECT_TRUE(log.has("SimStatsCharts", "p_sscAddSelected", LOG_ERROR)) << log.text();
  EXPECT_EQ(manager->getChartCount(), 0);
}

TEST_F(SimStatsChartsTest, SamplingSkipsAStatisticThatIsGone) {
  ExtValue chart = call("createChart", 2);
  ASSERT_EQ(chart.getType(), TypeObject);
  auto* performChart = static_cast<PerformChart*>(static_cast<DestrBase*>(chart.asObject().getObject()));
  // The chart still remembers index 2, so the next checkpoint has to compare it with the current
  // count before reading.
  simulator->getStats().clear();  // the statistics shrink without a reload
  simulator->checkpoint(ExtValue());
  EXPECT_EQ(performChart->values.count, 0);
}

}  // namespace
