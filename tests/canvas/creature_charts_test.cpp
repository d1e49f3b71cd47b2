// tests/canvas/creature_charts_test.cpp - creature charts: sampling a chosen creature step by step, chart windows and the script class CreatureCharts.
#include "canvas/creature_charts_manager.h"

#include "canvas/canvas_window_container.h"
#include "canvas/perform_chart.h"
#include "canvas/perform_chart_window.h"
#include "canvas/window_object.h"
#include "foundation/param/param_entry.h"
#include "sim/population/live_group.h"
#include "tests/canvas/one_creature_world.h"
#include "tests/canvas/recording_drawing.h"
#include <gtest/gtest.h>

namespace {

// Runs a charts manager in a world with one creature and watches what each simulator step adds to
// its charts. Tests reach the manager both directly and through its script procedures, which
// return windows or charts as script values. The manager lives by reference counting, while the
// container, simulator and creature can each go before it, so several tests destroy one of them
// early and then keep using the manager. Creature properties are chosen by their index in the
// creature's property table.
class CreatureChartsTest : public OneCreatureWorld {
 protected:
  void SetUp() override {
    OneCreatureWorld::SetUp();
    container.setSize(900, 600);
    manager = new CreatureChartsManager(*simulator);
    managerValue = manager->scriptObject();
    manager->setContainer(&container);
    energy = Creature::getStaticParam().findId("energy");
    ASSERT_GE(energy, 0);
  }
  void TearDown() override {
    // Drops the manager before the base fixture is torn down. A test that wants the opposite order
    // resets the simulator itself.
    managerValue.reset();
    OneCreatureWorld::TearDown();
  }

  // Calls the manager's script procedure with one argument (null: none).
  ExtValue call(const char* id, const ExtValue* argument = nullptr) {
    ParamInterface* p = managerValue.getParam();
    // One argument slot is always passed, holding a null value when the caller gave none, and
    // result keeps its default if the procedure sets nothing.
    ExtValue args[1] = {argument ? *argument : ExtValue()}, result;
    p->call(p->findId(id), args, &result);
    return result;
  }
  ExtValue callWithIndex(const char* id, int32_t index) {
    const ExtValue argument(index);
    return call(id, &argument);
  }
  PerformChartWindow* addEnergyWindow() {
    DCanvasWindow* w = WindowObject::fromObject(callWithIndex("add", energy));
    // A null stays null through the cast, so tests check the pointer before using it. That is how
    // a refused add shows itself.
    return static_cast<PerformChartWindow*>(w);
  }
  void steps(int n) {
    for (int i = 0; i < n; i++) simulator->step();
  }

  // Declared before backEnd, which is given its address. Members are destroyed in reverse order,
  // so the recorder goes before the container.
  CanvasWindowContainer container;
  RecordingDrawing backEnd{&container};
  CreatureChartsManager* manager = nullptr;
  ExtObject managerValue;  // the one reference that keeps the manager
  int energy = -1;
};

TEST_F(CreatureChartsTest, SamplesOneValuePerStepOnlyWhileACreatureIsChosen) {
  PerformChartWindow* window = addEnergyWindow();
  ASSERT_NE(window, nullptr) << log.text();
  PerformChart& chart = window->getChart();
  EXPECT_EQ(window->title, "Energy");
  // A value put in by hand tells two things apart: steps without a creature neither add to it nor
  // clear it, and setCreature then removes it.
  chart.add(7);
  steps(2);
  EXPECT_EQ(chart.values.count, 1) << "no creature: no samples";
  EXPECT_FALSE(manager->isActive());

  manager->setCreature(creature);
  EXPECT_EQ(chart.values.count, 0) << "choosing a creature clears the old values";
  creature->energy = 123.5;
  steps(3);
  EXPECT_EQ(chart.values.count, 3);
  // Compared with the creature's energy as it is now, not with 123.5, since a step may change it.
  EXPECT_FLOAT_EQ(chart.values.valueAgo(0), float(creature->energy));
  EXPECT_GT(backEnd.refreshes, 0);
}

TEST_F(CreatureChartsTest, ADeadCreatureReadsNullAndItsChartsKeepTheirValues) {
  PerformChartWindow* window = addEnergyWindow();
  ASSERT_NE(window, nullptr);
  const ExtValue chosen(Creature::wrapCreature(creature));
  // Chooses the creature through the script property, so the wrapped value has to be turned back
  // into the same pointer.
  managerValue.getParam()->setExtValue(managerValue.getParam()->findId("creature"), chosen);
  EXPECT_EQ(manager->getCreature(), creature);
  steps(2);
  LiveGroup* population = simulator->getPopulations().getPopulation(0);
  population->deleteCreature(population->indexOfCreature(creature));
  // The fixture's pointer dangles once the population has deleted the creature.
  creature = nullptr;
  EXPECT_TRUE(managerValue.getParam()->getExtValue(managerValue.getParam()->findId("creature")).isNull());
  steps(2);
  // Two samples from before the death; the two steps after it add none.
  EXPECT_EQ(window->getChart().values.count, 2);
  EXPECT_FALSE(manager->isActive());
}

TEST_F(CreatureChartsTest, TheStepNodeGoesWithTheLastChartAndComesBackWithANewOne) {
  manager->setCreature(creature);
  // Only the difference is tested, so callbacks registered by others do not matter.
  const int before = simulator->stepCallbacks.size();
  ASSERT_NE(addEnergyWindow(), nullptr);
  EXPECT_EQ(simulator->stepCallbacks.size(), before + 1);
  call("removeAll");
  EXPECT_EQ(container.childCount(), 0);
  EXPECT_FALSE(manager->isActive());
  EXPECT_EQ(simulator->stepCallbacks.size(), before);
  // The creature is not chosen again: removeAll took the charts but left the choice, so the new
  // chart samples at the next step.
  PerformChartWindow* again = addEnergyWindow();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(simulator->stepCallbacks.size(), before + 1);
  steps(1);
  EXPECT_EQ(again->getChart().values.count, 1);
}

TEST_F(CreatureChartsTest, ClosingAWindowRemovesItsChartAndTheOthersKeepSampling) {
  manager->setCreature(creature);
  PerformChartWindow* first = addEnergyWindow();
  PerformChartWindow* second = addEnergyWindow();
  ASSERT_TRUE(first && second);
  // A script may keep the chart of a window past its closing.
  const ExtValue firstChart = first->getClientValue();
  first->closeRequested();
  EXPECT_EQ(manager->getChartCount(), 1);
  EXPECT_EQ(container.childCount(), 1);
  steps(2);
  EXPECT_EQ(second->getChart().values.count, 2);
  // Binds the chart class's table to this one object, so the procedure can be called by its id as
  // a script would.
  Param chartParam(DynaChart::getStaticParam().getParamTable(), firstChart.asObject().getObject());
  ExtValue args[1] = {ExtValue(1.0)}, result;
  chartParam.call(chartParam.findId("add"), args, &result);  // a chart of no window still takes values
}

TEST_F(CreatureChartsTest, WindowsTakeAThirdOfTheContainerAndDoNotCollide) {
  PerformChartWindow* first = addEnergyWindow();
  PerformChartWindow* second = addEnergyWindow();
  ASSERT_TRUE(first && second);
  for (const PerformChartWindow* w : {first, second}) {
    // A third of the 900 × 600 container is 300 × 200.
    EXPECT_GE(w->width, 300);
    EXPECT_GE(w->height, 200);
  }
  EXPECT_FALSE(CanvasWindowContainer::overlaps(first, second));
  EXPECT_EQ(second->x, first->x + first->width) << "placed right of the first";
}

TEST_F(CreatureChartsTest, AddWithoutAContainerGivesNull) {
  manager->setContainer(nullptr);
  EXPECT_TRUE(callWithIndex("add", energy).isNull());
  EXPECT_EQ(manager->getChartCount(), 0);
}

// A script may keep the manager past the container (the log container goes at shutdown).
TEST_F(CreatureChartsTest, AManagerOutlivingItsContainerLetsGoOfIt) {
  // On the heap, so the test can end its life while the manager and its chart remain.
  auto* shortLived = new CanvasWindowContainer;
  shortLived->setSize(900, 600);
  manager->setContainer(shortLived);
  manager->setCreature(creature);
  ASSERT_NE(addEnergyWindow(), nullptr) << log.text();
  delete shortLived;
  EXPECT_EQ(manager->getContainer(), nullptr);
  // The creature is still chosen here, so these steps run with a chart whose container is gone.
  steps(2);
  EXPECT_TRUE(callWithIndex("add", energy).isNull()) << "no container, no window";
  call("removeAll");
  EXPECT_EQ(manager->getChartCount(), 0);
}

// A script may keep the manager past the simulator too (a global of the command line's code).
TEST_F(CreatureChartsTest, AManagerOutlivingItsSimulatorLetsGoOfItAndOfItsCreature) {
  manager->setCreature(creature);
  PerformChartWindow* window = addEnergyWindow();
  ASSERT_NE(window, nullptr) << log.text();
  steps(2);
  // Takes the creature along with the world, hence the fixture's pointer is cleared next and the
  // manager must report null for both.
  simulator.reset();
  creature = nullptr;
  EXPECT_EQ(manager->getSimulator(), nullptr);
  EXPECT_EQ(manager->getCreature(), nullptr);
  EXPECT_FALSE(manager->isActive());
  EXPECT_EQ(window->getChart().values.count, 2) << "the charts keep their values";
  managerValue.reset();  // the last reference: the manager goes without touching the simulator's lists
  EXPECT_EQ(container.childCount(), 0);
}

TEST_F(CreatureChartsTest, IndicesOutsideTheirTablesGiveNullWithAnError) {
  // The number of properties is also the first index past the table, so it tests the upper edge
  // exactly.
  const int count = Creature::getStaticParam().getPropCount();
  struct Case {
    const char* procedure;
    int32_t index;
    const char* method;
  };
  const Case cases[] = {
      {"add", -1, "p_add"},
      {"add", count, "p_add"},
      {"createChart", count, "p_createChart"},
      {"createChart", -5, "p_createChart"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(callWithIndex(c.procedure, c.index).isNull()) << c.procedure << " " << c.index;
    // The space after the number makes the match exact: "index -5 " is not found in a message
    // about index -50.
    const std::string part = "index " + std::to_string(c.index) + " ";
    EXPECT_TRUE(log.has("CreatureCharts", c.method, LOG_ERROR, part.c_str())) << log.text();
  }
  // One past the last choice, written straight into the field so that no property setter can limit
  // it first.
  manager->selected = int32_t(manager->chartable.size());
  EXPECT_TRUE(call("addSelected").isNull());
  EXPECT_TRUE(log.has("CreatureCharts", "p_addSelected", LOG_ERROR)) << log.text();
  EXPECT_EQ(manager->getChartCount(), 0);
  EXPECT_EQ(container.childCount(), 0);
}

TEST_F(CreatureChartsTest, ACreatedChartIsACountedDynaChartThatOutlivesItsGroup) {
  manager->setCreature(creature);
  ExtValue chart = callWithIndex("createChart", energy);
  ASSERT_EQ(chart.getType(), TypeObject);
  EXPECT_STREQ(chart.asObject().getClassName(), "DynaChart");
  // The stored pointer is untyped and addresses the DestrBase part, so it is cast to that first.
  // Casting straight to PerformChart could give a wrong address if that base is not at the start
  // of the object.
  auto* performChart = static_cast<PerformChart*>(static_cast<DestrBase*>(chart.asObject().getObject()));
  EXPECT_EQ(performChart->group, manager);
  steps(1);
  EXPECT_EQ(performChart->values.count, 1);
  // The local chart value still holds a reference, so the chart survives with its group cleared,
  // and the next step adds no sample to it.
  managerValue.reset();  // the manager goes; the chart stays with the script
  EXPECT_EQ(performChart->group, nullptr);
  steps(1);
  EXPECT_EQ(performChart->values.count, 1);
}

// A display object for scripts: newCreatureCharts makes a manager drawing into the test's container.
Simulator* scriptSimulator = nullptr;
// Globals, because the table takes a plain function pointer, which cannot capture the fixture. The
// test sets them before the script runs and clears them at its end.
CanvasWindowContainer* scriptContainer = nullptr;
CreatureChartsManager* scriptManager = nullptr;
ExtObject scriptManagerValue;  // keeps the manager after the script's run

void p_newCreatureCharts(void*, ExtValue*, ExtValue* r) {
  scriptManager = new CreatureChartsManager(*scriptSimulator);
  scriptManager->setContainer(scriptContainer);
  // A second holder besides the script's variable, so the manager can still be examined once eval
  // has returned.
  scriptManagerValue = scriptManager->scriptObject();
  r->setObject(scriptManagerValue);
}

// The first row gives the number of groups and of properties, here 1 and 1, and the row with a
// null id ends the table. The static_assert below checks the count while compiling.
constexpr ParamEntry testDisplayTable[] = {
    {"TestDisplay", 1, 1, "TestDisplay", nullptr, 0, nullptr, nullptr, nullptr},
    {"newCreatureCharts", 0, 0, "new", "p oCreatureCharts()", 0, p_newCreatureCharts, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(testDisplayTable));

TEST_F(CreatureChartsTest, AScriptChartsACreaturesEnergyInAWindow) {
  Param display(testDisplayTable, this);
  // Registers a local object by address, so it must be removed before the test returns.
  simulator->getGlobalCode().addObject(&display);
  scriptSimulator = simulator.get();
  scriptContainer = &container;
  const std::string script =
      "var c = Populations[0].add(\"//0\\np:\\n\"); var cc = TestDisplay.newCreatureCharts(); cc.creature = c;"
      "var w = cc.add(" + std::to_string(energy) + "); c.energy = 42; Simulator.step(); Simulator.step();"
      "return \"\" + w.title + \" \" + (cc.creature == c) + \" \" + w.client.xscale;";
  // Window title, then 1 for the equal creatures, then an xscale of 1.
  EXPECT_EQ(std::string(eval(script.c_str()).getString().c_str()), "Energy 1 1") << log.text();
  ASSERT_NE(scriptManager, nullptr);
  ASSERT_EQ(scriptManager->getChartCount(), 1);
  EXPECT_EQ(scriptManager->getChart(0)->values.count, 2);
  EXPECT_FLOAT_EQ(scriptManager->getChart(0)->values.valueAgo(0), 42.0f);
  eval("Populations[0].clear();");
  EXPECT_EQ(scriptManager->getCreature(), nullptr);
  // The global would otherwise hold the manager beyond the fixture's container. Letting go here
  // destroys it while its window can still be taken out.
  scriptManagerValue.reset();
  EXPECT_EQ(container.childCount(), 0) << "the manager took its window along";
  simulator->getGlobalCode().removeObject(&display);
  scriptSimulator = nullptr;
  scriptContainer = nullptr;
  scriptManager = nullptr;
}

TEST(CreatureChartsChoice, OffersTheNumericListedPropertiesAsAnEnumeration) {
  constexpr ParamEntry table[] = {
      {"g", 1, 6, "T", nullptr, 0, nullptr, nullptr, nullptr},
      {"a", 0, 0, "A", "f", 0, nullptr, nullptr, nullptr},
      {"s", 0, 0, "S", "s", 0, nullptr, nullptr, nullptr},
      {"b", 0, 0, "B", "d 0 5", 0, nullptr, nullptr, nullptr},
      {"h", 0, PARAM_UNLISTED, "H", "f", 0, nullptr, nullptr, nullptr},
      {"x", 0, 0, "X", "x", 0, nullptr, nullptr, nullptr},
      {"c", 0, PARAM_READONLY, "C", "d", 0, nullptr, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  Param param(table);
  std::vector<int32_t> chartable;
  SString type;
  CreatureChartsManager::buildChoice(param, chartable, type);
  // Three names, so the highest choice is 2. Text (s), type x and the unlisted h are left out,
  // while the read-only c stays.
  EXPECT_EQ(type, "d 0 2 ~A~B~C");
  // Maps a choice to its place in the table, counted after the group row: a is 0, b is 2, c is 5.
  // Choice 1 therefore charts property 2.
  EXPECT_EQ(chartable, (std::vector<int32_t>{0, 2, 5}));
}

TEST_F(CreatureChartsTest, SelectedOffersTheChartableCreatureProperties) {
  ParamInterface* p = managerValue.getParam();
  const SString type(p->getType(p->findId("selected")));
  EXPECT_TRUE(strncmp(type.c_str(), "d 0 ", 4) == 0) << type.c_str();
  EXPECT_NE(strstr(type.c_str(), "~Energy"), nullptr) << type.c_str();
  EXPECT_STREQ(CreatureChartsManager::getStaticParam().getType(0), type.c_str()) << "the class shows the same choice";
  manager->selected = 0;
  ASSERT_FALSE(call("addSelected").isNull());
  // selected counts choices, not properties, so the chart must get the index after the mapping.
  EXPECT_EQ(manager->getChart(0)->propertyIndex, manager->chartable[0]);
}

}  // namespace
