// tests/sim/simulator/simulator_expdef_test.cpp - Simulator: experiment definitions, their handlers, properties and the user code.
#include "sim/simulator/simulator.h"

#include "foundation/log/log.h"
#include "model/neuro_class_library.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>

namespace {

using SimulatorExpdef = SimulatorFiles;

// How many times the log has seen this information text from a script.
int printed(const LogCapture& log, const char* text) {
  int n = 0;
  // An entry counts when a script printed it and its whole text is equal, so a longer message that
  // merely contains the text is not counted. The comparison adds 0 or 1, and the level is not
  // checked.
  for (const LogCapture::Entry& e : log.entries()) n += e.object == "Script" && e.text == text;
  return n;
}

TEST_F(SimulatorExpdef, ADefinitionLoadsAndItsOnStepRuns) {
  writeExpdef("t", "function onStep() { Simulator.print(\"t step\"); }");
  Simulator& sim = makeSimulator();
  eval("Simulator.expdef = \"t\";");
  EXPECT_TRUE(sim.isExpdefLoaded());
  EXPECT_STREQ(eval("return Simulator.expdef_title;").getString().c_str(), "Test t");
  EXPECT_STREQ(eval("return Simulator.expdef_info;").getString().c_str(), "about t");
  sim.start();
  // One step must give exactly one line: none would mean that the handler was not found, two that
  // it was called twice.
  eval("Simulator.step();");
  EXPECT_EQ(printed(log, "t step"), 1) << log.text();
}

TEST_F(SimulatorExpdef, UserCodeOverridesAHandlerAndCallsTheDefinitionsOne) {
  writeExpdef("t", "function onStep() { Simulator.print(\"definition\"); }");
  Simulator& sim = makeSimulator();
  // The user's onStep takes the place of the definition's, which stays reachable as super_onStep.
  // Both lines must therefore appear once. The quotes are escaped twice because the code is a
  // string inside a script that is itself a C++ string.
  eval("Simulator.expdef = \"t\";"
       "Simulator.usercode = \"function onStep() { Simulator.print(\\\"user\\\"); super_onStep(); }\";");
  // Makes one step without starting the simulation first.
  sim.doSingleStep();
  EXPECT_EQ(printed(log, "user"), 1) << log.text();
  EXPECT_EQ(printed(log, "definition"), 1);
  // Switching definitions resets the simulator, which clears the user code.
  writeExpdef("u", "");
  eval("Simulator.expdef = \"u\";");
  EXPECT_EQ(sim.getUserCode().getSource(), SString());
}

// The handlers keep where their functions were found until a source changes:
// a step after a reload or a new user code runs what is defined now.
TEST_F(SimulatorExpdef, AHandlerAddedOrRemovedByANewSourceIsSeenAtTheNextStep) {
  writeExpdef("t", "function onStep() { Simulator.print(\"first\"); }");
  Simulator& sim = makeSimulator();
  eval("Simulator.expdef = \"t\";");
  struct Case {
    const char* note;
    const char* expdef;    // null: the file as it is
    const char* usercode;  // null: unchanged
    // Whether onStep exists after the change. hasHandler and runHandler must both agree with it.
    bool defined;
    const char* printed;
  };
  // The rows build on each other and must keep their order. For example, "added by the user code"
  // shows something only because the row before it took onStep out of the definition, and "user
  // code removed" then leaves no handler at all.
  const Case cases[] = {
      {"defined", nullptr, nullptr, true, "first"},
      {"redefined", "function onStep() { Simulator.print(\"second\"); }", nullptr, true, "second"},
      {"removed", "function onStart() {}", nullptr, false, nullptr},
      {"added by the user code", nullptr, "function onStep() { Simulator.print(\\\"user\\\"); }", true, "user"},
      {"user code removed", nullptr, "", false, nullptr},
      {"added again", "function onStep() { Simulator.print(\"third\"); }", nullptr, true, "third"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    if (c.expdef) {
      writeExpdef("t", c.expdef);
      // Writing the file changes nothing in the simulator until the definition is loaded again.
      eval("Simulator.loadexpdef();");
    }
    // An empty string is a change too, it removes the user code; null skips the step. The text
    // lands inside a quoted script string, so quotes in the table carry an extra backslash.
    if (c.usercode) eval((std::string("Simulator.usercode = \"") + c.usercode + "\";").c_str());
    // Opened after the sources have changed, so messages from loading do not count as output of
    // the handler.
    LogCapture run;
    EXPECT_EQ(sim.hasHandler(Simulator::ON_STEP), c.defined);
    EXPECT_EQ(sim.runHandler(Simulator::ON_STEP), c.defined);
    if (c.printed) {
      EXPECT_EQ(printed(run, c.printed), 1) << run.text();
    }
    // The total catches extra output: one entry when the handler prints, and none when it is
    // missing, which is not worth a warning.
    EXPECT_EQ(run.entries().size(), c.printed ? 1u : 0u) << run.text();
  }
}

TEST_F(SimulatorExpdef, PropertiesAndStateComeFromTheFileAndResetToTheirDefaults) {
  // The two handlers log when they run and which value they see. Speed has the default 3 in a
  // range from 0 to 10; count gives no default and starts at 0.
  writeExpdef("p",
              "function onExpDefLoad() { Simulator.print(\"loaded \" + ExpProperties.speed); }\n"
              "function ExpProperties_speed_set() { Simulator.print(\"speed now \" + ExpProperties.speed); }",
              "property:\nid:speed\nname:Speed\ntype:d 0 10 3\n\nstate:\nid:count\ntype:d\n\n");
  Simulator& sim = makeSimulator();
  eval("Simulator.expdef = \"p\";");
  // onExpDefLoad already sees 3, so the defaults must be in place before it is called.
  EXPECT_EQ(printed(log, "loaded 3"), 1) << log.text();
  EXPECT_EQ(printed(log, "speed now 3"), 0) << "defaults are set without the change handlers";
  eval("ExpProperties.speed = 7; ExpState.count = 2;");
  EXPECT_EQ(printed(log, "speed now 7"), 1);

  // Both values were changed above, so 3 and 0 can only come from the reset. The definition stays,
  // which is why its load handler runs a second time.
  eval("Simulator.resetToDefaults();");
  EXPECT_EQ(eval("return ExpProperties.speed;").getInt(), 3);
  EXPECT_EQ(eval("return ExpState.count;").getInt(), 0);
  EXPECT_EQ(printed(log, "loaded 3"), 2) << "the reset keeps the definition and runs onExpDefLoad once";

  eval("Simulator.expdef = \"p\";");
  EXPECT_EQ(printed(log, "loaded 3"), 2) << "the same name changes nothing";

  // An explicit load runs even though the name is the same, unlike the assignment above, and
  // raises the count from 2 to 3.
  eval("Simulator.loadexpdef();");
  EXPECT_EQ(printed(log, "loaded 3"), 3);

  // With true the reset also drops the definition and goes back to "standard", so speed can no
  // longer be found.
  sim.resetToDefaults(true);
  EXPECT_EQ(sim.getExpdefName(), SString("standard"));
  EXPECT_EQ(sim.getExpProperties().findId("speed"), -1) << "properties go with their definition";
}

TEST_F(SimulatorExpdef, AnInvalidDefinitionKeepsItsPropertiesButNoCode) {
  // The code does not compile but the property section is sound. The two are handled separately:
  // size exists afterwards, while the handlers and the title are gone.
  writeExpdef("bad", "function onStep( {", "property:\nid:size\ntype:f 0 1 0.5\n\n");
  Simulator& sim = makeSimulator();
  eval("Simulator.expdef = \"bad\";");
  EXPECT_TRUE(log.has("ZyloScriptCompiler", "compile", LOG_ERROR));
  EXPECT_TRUE(log.has("Simulator", "reloadexpdef", LOG_WARN, "Experiment definition 'bad' is invalid"));
  EXPECT_STREQ(eval("return Simulator.expdef_title;").getString().c_str(), "Invalid experiment definition");
  EXPECT_FALSE(sim.isExpdefLoaded());
  EXPECT_FALSE(sim.hasHandler(Simulator::ON_STEP));
  EXPECT_GE(sim.getExpProperties().findId("size"), 0);
  EXPECT_EQ(eval("return 1+1;").getInt(), 2) << "the simulator stays usable";
}

TEST_F(SimulatorExpdef, ChangingTheDefinitionWhileRunningStopsFirst) {
  writeExpdef("t", "function onStop() { Simulator.print(\"t stopped\"); }");
  writeExpdef("u", "");
  Simulator& sim = makeSimulator();
  // t must be running when the definition changes. Its onStop has to be called while its code is
  // still loaded, and since u defines no handlers the printed line can only come from t.
  eval("Simulator.expdef = \"t\"; Simulator.start();");
  eval("Simulator.expdef = \"u\";");
  EXPECT_EQ(sim.running.get(), 0);
  EXPECT_EQ(printed(log, "t stopped"), 1);
}

TEST_F(SimulatorExpdef, InitRunsOnExpInitOrSaysItIsMissing) {
  writeExpdef("i", "function onExpInit() { Simulator.print(\"init\"); }");
  Simulator& sim = makeSimulator();
  // Stores a checkpoint first so that init has something to clear; the null type is checked at the
  // end. The standard definition has no onExpInit, which is reported as information and not as an
  // error.
  eval("Simulator.checkpointData(1); Simulator.init();");
  EXPECT_TRUE(log.has("Simulator", "expinit", LOG_INFO,
                      "Experiment initialization function onExpInit() not defined in standard.expdef"));
  eval("Simulator.expdef = \"i\"; Simulator.checkpointData(1); Simulator.init();");
  EXPECT_EQ(printed(log, "init"), 1);
  EXPECT_EQ(sim.lastCheckpoint.getType(), TypeNull);
}

TEST_F(SimulatorExpdef, OnlyExistingHandlersAreReported) {
  writeExpdef("h", "function onStart() {}\nfunction onSlaveMsg() {}");
  Simulator& sim = makeSimulator();
  eval("Simulator.expdef = \"h\";");
  EXPECT_TRUE(sim.hasHandler(Simulator::ON_START));
  EXPECT_TRUE(sim.hasHandler(Simulator::ON_SLAVE_MSG));
  EXPECT_FALSE(sim.hasHandler(Simulator::ON_STEP));
  // False tells the caller that there was nothing to run; it is not an error.
  EXPECT_FALSE(sim.runHandler(Simulator::ON_STEP));
  // The global context's default saving handler warns.
  EXPECT_TRUE(sim.runHandler(Simulator::ON_EXP_SAVE));
  EXPECT_TRUE(log.has("Script", "Message", LOG_WARN,
                      "The experiment cannot be saved without the experiment definition"));
}

// How many "Expdef Neuro classes" reports the log has seen (with this text, or any when null).
int neuronReports(const LogCapture& log, const char* text = nullptr) {
  // With a text it counts reports of that exact list, without one it counts reports of whatever
  // list was loaded.
  int n = 0;
  for (const LogCapture::Entry& e : log.entries())
    n += e.method == "loadexpdefneurons" && e.level == LOG_INFO && (!text || e.text == text);
  return n;
}

// Whether the simulator's factory has an implementation for the class N.
bool hasStandardNeuron(Simulator& sim) {
  // The pointer turns into true when there is an implementation. The class is looked up in the
  // current library, which outlives a simulator, so the answer also depends on what earlier code
  // left there.
  return sim.getNeuroFactory().getImplementation(NeuroClassLibrary::current().findClass(SString("N"), false));
}

TEST_F(SimulatorExpdef, TheNeuronListChoosesTheImplementations) {
  struct Case {
    const char* neurons;  // the expdef's neurons line, null for none
    const char* report;   // null: nothing to load, nothing logged
    // Whether N still has an implementation once the definition has been loaded.
    bool standard;
  };
  // A list without "std" leaves the built-in classes without implementation,
  // and so takes them out of the process-wide library: every case starts with
  // them back, and so do the tests after this one.
  const Case cases[] = {
      {nullptr, nullptr, true},  // the default list is what start-up loaded
      {"neurons:std\n", "Expdef Neuro classes: (std) ", true},
      {"neurons:std,mine.neuro\n", "Expdef Neuro classes: (std) ", true},
      {"neurons:x.neuro,std\n", "Expdef Neuro classes: (std) ", true},
      {"neurons:stdx\n", "Expdef Neuro classes: (none)", false},
      {"neurons:\n", "Expdef Neuro classes: (none)", false},
  };
  for (const Case& c : cases) {
    write("scripts/n.expdef", std::string("expdef:\nname:N\n") + (c.neurons ? c.neurons : "") + "\n");
    // The order matters. The old simulator goes before the library is refilled, and the library is
    // complete before the new simulator starts and loads the default list from it.
    simulator.reset();
    restoreBuiltInNeuroClasses();
    Simulator& sim = makeSimulator();
    // Proves the starting point; without it, a missing neuron below could come from the case
    // before.
    ASSERT_TRUE(hasStandardNeuron(sim));
    // Start-up may have logged the same report, so the test compares counts before and after. When
    // report is null it counts reports of whatever text, and the number must not move.
    int before = neuronReports(log, c.report);
    eval("Simulator.expdef = \"n\";");
    EXPECT_TRUE(sim.isExpdefLoaded()) << log.text();
    EXPECT_EQ(neuronReports(log, c.report), before + (c.report ? 1 : 0)) << log.text();
    EXPECT_EQ(hasStandardNeuron(sim), c.standard) << (c.neurons ? c.neurons : "default");
    if (c.standard) {
      // Classes keep their flags whatever the list gave them.
      EXPECT_EQ(eval("return NeuronsSimEnabled.ncl_N;").getInt(), 1);
    } else {
      // The whole library is empty, not just N: a list without "std" leaves no class with an
      // implementation.
      EXPECT_EQ(NeuroClassLibrary::current().getClassCount(), 0) << "classes without implementation are removed";
      EXPECT_TRUE(log.has("NeuroFactory", "removeUninmplemented", LOG_INFO, "")) << log.text();
    }
  }
  simulator.reset();
  restoreBuiltInNeuroClasses();
}

TEST_F(SimulatorExpdef, ReloadNeuronsLoadsTheSameListAgain) {
  write("scripts/n.expdef", "expdef:\nname:N\nneurons:std\n\n");
  Simulator& sim = makeSimulator();
  eval("Simulator.expdef = \"n\";");
  ASSERT_TRUE(hasStandardNeuron(sim));
  // Removing the implementation by hand serves as a marker: it comes back only if the list is
  // really loaded again.
  sim.getNeuroFactory().setImplementation(SString("N"), nullptr);
  int reports = neuronReports(log);
  eval("Simulator.loadexpdef();");
  EXPECT_FALSE(hasStandardNeuron(sim)) << "an unchanged list is not loaded again";
  EXPECT_EQ(neuronReports(log), reports);
  // The explicit request ignores that the list is unchanged, so it adds one report and N has its
  // implementation back.
  eval("Simulator.reloadNeurons();");
  EXPECT_EQ(neuronReports(log, "Expdef Neuro classes: (std) "), reports + 1) << log.text();
  EXPECT_TRUE(hasStandardNeuron(sim));
}

TEST_F(SimulatorExpdef, AMissingDefinitionGetsTheDefaultNeurons) {
  write("scripts/n.expdef", "expdef:\nname:N\nneurons:std\n\n");
  Simulator& sim = makeSimulator();
  eval("Simulator.expdef = \"n\";");
  // Another marker: the flag is off until the default neurons are loaded, which must set it to 1
  // again.
  eval("NeuronsSimEnabled.ncl_N = 0;");
  int reports = neuronReports(log, "Expdef Neuro classes: (std) ");
  // No such file exists. The change of definition still goes through, with a warning, and must not
  // leave the simulator without neurons, so the default list is loaded and adds one report.
  eval("Simulator.expdef = \"gone\";");
  EXPECT_TRUE(log.has("Simulator", "reloadexpdef", LOG_WARN, "Experiment definition 'gone' not found"));
  EXPECT_EQ(neuronReports(log, "Expdef Neuro classes: (std) "), reports + 1) << log.text();
  EXPECT_TRUE(hasStandardNeuron(sim));
  EXPECT_EQ(eval("return NeuronsSimEnabled.ncl_N;").getInt(), 1);
}

}  // namespace
