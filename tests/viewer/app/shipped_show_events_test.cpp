// tests/viewer/app/shipped_show_events_test.cpp - the shipped shows in the viewer's shell: each loads, steps, offers its user events and runs them quietly.
#include "sim/camera/creature_selection.h"
#include "sim/population/live_group.h"
#include "sim/population/live_library.h"
#include "tests/viewer/app/show_events_fixture.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The shipped shows over the shipped experiment and example creatures, in
// the viewer's shell with the creature selection its command line names.
class ShippedShowEvents : public ShowEvents {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    SimulatorFiles::SetUp();
    const fs::path data = ZYLO_DATA_DIR;
    for (const char* folder : {"scripts", "genotypes"})
      fs::copy(data / folder, fs::path(tmp / "resources") / folder, fs::copy_options::recursive);
    makeShell();
    commandCode.addObject(&selection.getParam());
    events = std::make_unique<UserEvents>(&simulator->getVM(), &shows->getShowCode(), &view);
    events->shows = shows.get();
  }
  // Some steps with the hooks the idle step runs.
  void steps(int n) {
    run("Simulator.start();");
    for (int i = 0; i < n; i++) {
      run("Simulator.step();");
      shows->runHook(ShowManager::ON_SIM_STEP);
      shows->runHook(ShowManager::ON_SHOW_STEP);
    }
  }
  std::string complaints() {
    std::string found;
    for (const LogCapture::Entry& e : log.entries())
      if (e.level >= LOG_WARN) found += e.object + "." + e.method + ": " + e.text + "\n";
    return found;
  }
  LiveGroup* population() { return static_cast<LiveGroup*>(simulator->getPopulations().getGroup(0)); }
  int creatures() { return population()->getMemberCount(); }

  CreatureSelection selection;
};

// The show window's choices: every shipped show but "welcome", which About opens.
TEST_F(ShippedShowEvents, TheShowChoicesAreTheShippedShowsButWelcome) {
  Param& show = shows->getShowObject();
  EXPECT_STREQ(show.getType(show.findId("show")), "s 0 ~evolution~examples~genotype");
  run("ShowManager.about();");
  EXPECT_STREQ(shows->getShowName().c_str(), "welcome");
  EXPECT_EQ(complaints(), "");
}

TEST_F(ShippedShowEvents, EveryShowOffersEventsThatRunWithoutComplaints) {
  for (const char* name : {"evolution", "examples", "genotype", "welcome"}) {
    shows->switchTo(SString(name));
    EXPECT_STRNE(shows->getTitle().c_str(), "No show loaded") << name;
    EXPECT_GT(display->getBanner().len(), 0) << name;
    steps(50);
    const int count = events->queryEventNames();
    for (int i = 0; i < count; i++) {
      events->onUserEvent(10, 10, i);
      steps(5);
    }
    EXPECT_EQ(complaints(), "") << name;
  }
}

TEST_F(ShippedShowEvents, TheEvolutionShowAddsAndKillsCreaturesByName) {
  shows->switchTo(SString("evolution"));
  steps(20);
  ASSERT_GE(events->queryEventNames(), 2);
  EXPECT_EQ(events->eventName(0), "New creature");
  EXPECT_EQ(events->eventName(1), "Kill selected");
  const int before = creatures();
  events->onUserEvent(10, 10, 0);
  EXPECT_EQ(creatures(), before + 1);
  Creature* chosen = population()->creatureAt(0);
  ASSERT_NE(chosen, nullptr);
  selection.add(chosen);
  events->onUserEvent(10, 10, 1);
  EXPECT_EQ(creatures(), before);
  EXPECT_EQ(selection.count(), 0);
  EXPECT_EQ(complaints(), "");
}

}  // namespace
