// tests/cli/status_summary_test.cpp - the status summary: grouped speed, the simulators line, details and the title.
#include "cli/status_summary.h"

#include "sim/coop/coop_controller.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// A simulator is put into known states and the status texts built from it are compared.
// statusSummary returns four strings, of which the tests read the grouped speed at 0, the details
// at 2 and the title at 3; simulatorsLine supplies the symbols shown in the title. The fixture
// writes its own experiment definition before creating the simulator, so the state fields in the
// details are known.
class StatusSummary : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    // Both fields are of type d, but hidden carries flags:32 and must not appear in the details;
    // only Generation does.
    writeExpdef("standard", "", "state:\nid:gen\nname:Generation\ntype:d\n\nstate:\nid:hidden\nname:Hidden\ntype:d\nflags:32\n\n");
    makeSimulator();
  }
  std::string title() { return statusSummary(*simulator, true, false, "Zylotica")[3].c_str(); }
};

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
// The size check comes first because the subtraction is unsigned and would wrap for a text shorter
// than end.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(StatusTexts, DigitsGroupedByThreeAndItemsCut) {
  struct Case {
    long long number;
    const char* text;
  };
  const Case cases[] = {{0, "0"}, {999, "999"}, {1500, "1 500"}, {1234567, "1 234 567"}, {100000, "100 000"}};
  for (const Case& c : cases) EXPECT_EQ(std::string(groupedDigits(c.number).c_str()), c.text);
  EXPECT_EQ(std::string(statusItem("L", SString("v")).c_str()), "L: v");
  EXPECT_EQ(std::string(statusItem("L", SString()).c_str()), "");
  // 60 characters are cut to 50 and three dots are added.
  std::string longValue(60, 'a');
  EXPECT_EQ(std::string(statusItem("L", SString(longValue.c_str())).c_str()), "L: " + std::string(50, 'a') + "...");
}

TEST_F(StatusSummary, StoppedMasterAlone) {
  EXPECT_EQ(std::string(simulatorsLine(*simulator).c_str()), "\u25EF ");
  EXPECT_EQ(title(), "Zylotica    \u25EF ");
  EXPECT_EQ(std::string(statusSummary(*simulator, true, true, nullptr)[3].c_str()), "\u25EF     stopped");
}

TEST_F(StatusSummary, RunningMasterShowsItsSpeed) {
  simulator->running.set(1);
  simulator->simspeed = 1500;
  std::array<SString, 4> texts = statusSummary(*simulator, true, false, "Zylotica");
  EXPECT_EQ(std::string(texts[0].c_str()), "1 500");
  EXPECT_TRUE(startsWith(texts[3].c_str(), "\u25B6 Zylotica    ")) << texts[3].c_str();
  EXPECT_TRUE(endsWith(texts[3].c_str(), "   simulation steps / sec.: 1 500")) << texts[3].c_str();
  // Still running, but with no steps counted: the symbol differs from both the running and the
  // stopped one.
  simulator->simspeed = 0;
  EXPECT_TRUE(startsWith(simulatorsLine(*simulator).c_str(), "\u25CD ")) << "running without steps";
  simulator->running.set(0);
}

TEST_F(StatusSummary, CheckpointsAreCut) {
  struct Case {
    const char* statement;
    const char* line;
  };
  // Names up to 6 characters stay whole; generation12 keeps its first 6 and gains dots. The cases
  // share one simulator, so null must clear the name left by the case before.
  const Case cases[] = {
      {"Simulator.checkpointData(\"generation12\");", "\u25EF genera..."},
      {"Simulator.checkpointData(\"gen123\");", "\u25EF gen123"},
      {"Simulator.checkpointData(null);", "\u25EF "},
  };
  for (const Case& c : cases) {
    eval(c.statement);
    EXPECT_EQ(std::string(simulatorsLine(*simulator).c_str()), c.line) << c.statement;
  }
}

TEST_F(StatusSummary, NineSymbolsThenTheRestCounted) {
  // The master and 12 slaves make 13: nine symbols are the master and 8 slaves, which leaves 4 to
  // be counted.
  eval("Simulator.slaves.size=12;");
  std::string line = simulatorsLine(*simulator).c_str();
  std::string expected = "\u25EF   \u21DB";
  for (int i = 1; i < 9; i++) expected += "  \u25EF ";
  expected += "  and 4 slaves more";
  EXPECT_EQ(line, expected);
  eval("Simulator.slaves.size=1;");
  EXPECT_EQ(std::string(simulatorsLine(*simulator).c_str()), "\u25EF   \u21DB  \u25EF ");
}

TEST_F(StatusSummary, DetailsFromEverySimulatorsOwnState) {
  eval("Simulator.slaves.size=1; ExpState.gen=12; Simulator.checkpointData(\"c\");");
  std::string details = statusSummary(*simulator, false, false, nullptr)[2].c_str();
  // gen was set on the master alone, so the slave still has 0. Its empty checkpoint item keeps its
  // three-space separator, hence five spaces after the colon.
  EXPECT_EQ(details, "Simulators summary:\nMaster:  Last checkpoint: c   Generation: 12\nSlave #1:     Generation: 0");
}

}  // namespace
