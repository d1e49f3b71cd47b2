// tests/sim/scripts/neuro_script_test.cpp - script-defined neurons in a Simulator: loading, live neurons of creatures, reloading.
#include "model/neuro_class_library.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The script helpers, with the simulator made by each test once its files are written.
class NeuroScripts : public SimulatorScripts {
 protected:
  // Calling SimulatorFiles::SetUp() directly skips the SetUp() of SimulatorScripts. A test
  // therefore has to write its files, then call makeSimulator(), and only after that use eval(),
  // text() or expectTexts().
  void SetUp() override { SimulatorFiles::SetUp(); }
};

// The code goes between two tildes as a multi-line field. The blank line after it closes the class
// section, so "more" can bring sections of its own, such as a "property:" block.
std::string neuroFile(const std::string& name, const std::string& code, const std::string& more = "") {
  return "class:\nname:" + name + "\nlongname:Long " + name + "\ncode:~\n" + code + "~\n\n" + more;
}

// A creature of one Part with one neuron of the class on it.
std::string addCreature(const std::string& neuronClass) {
  return "var c=Populations[0].add(\"//0\\np:\\nn:p=0,d=" + neuronClass + "\\n\");";
}

// Files are loaded when the simulator is made. b.neuro is written before a.neuro, but the log
// lists TstA first, so the order of writing doesn't matter; a file whose name starts with a dot is
// passed over.
TEST_F(NeuroScripts, StartUpLoadsTheScriptsDirectoryAndCreaturesRunTheClasses) {
  write("scripts/b.neuro", neuroFile("TstB", "function init() { Neuro.currState = 0.25; }\nfunction go() {}\n"));
  write("scripts/a.neuro", neuroFile("TstA", "function go() { Neuro.state = 0.5; }\n"));
  write("scripts/.c.neuro", neuroFile("TstHidden", "function go() {}\n"));
  makeSimulator();
  EXPECT_TRUE(log.has("VMNeuronManager", "autoload", LOG_INFO, "Neuro classes added: TstA TstB ")) << log.text();
  // This prefix is put before several scripts, and each of them adds one more creature and looks
  // at its own "c". TstB's init() sets currState to 0.25, which can be read as the state without a
  // simulation step.
  std::string b = addCreature("TstB");
  // The c_str() pointers refer to temporary strings that live until this whole call ends, so they
  // must not be stored in a table declared before it.
  expectTexts({
      {(b + "return c.getNeuro(0).state;").c_str(), "0.25"},
      {(b + "return c.getNeuroDef(0).liveNeuro.state;").c_str(), "0.25"},
      {(b + "return c.getNeuro(0).creature == c;").c_str(), "1"},
      {(b + "return c.getNeuro(0).mechpart == c.getMechPart(0);").c_str(), "1"},
      {(b + "return c.getNeuro(0).position_z == c.getMechPart(0).z;").c_str(), "1"},
      {(b + "return c.getNeuro(0).classObject.longname;").c_str(), "Long TstB"},
      {(b + "return c.getNeuro(1);").c_str(), "null"},
      {(b + "return c.outdated_neuro_classes;").c_str(), "null"},
      {"NeuroClassLibrary.findClass(\"TstA\"); return NeuroClass.longname;", "Long TstA"},
      {"NeuroClassLibrary.class = 1000; return NeuroClass.name;", "Invalid"},
      {"return NeuroClassLibrary.getClass(\"TstHidden\");", "null"},
  });
}

TEST_F(NeuroScripts, TheDefinitionsNeuronListLoadsFilesAndPatterns) {
  write("scripts/tst_one.neuro", neuroFile("TstOne", "function go() {}\n"));
  write("scripts/tst_two.neuro", neuroFile("TstTwo", "function go() {}\n"));
  // This name doesn't fit "tst_*.neuro", so TstOther gets in just where a definition names its
  // file.
  write("scripts/other.neuro", neuroFile("TstOther", "function go() {}\n"));
  write("scripts/n.expdef", "expdef:\nname:N\nneurons:std,tst_*.neuro,other.neuro\n\n");
  write("scripts/m.expdef", "expdef:\nname:M\nneurons:other.neuro\n\n");
  Simulator& sim = makeSimulator();
  eval("Simulator.expdef = \"n\";");
  // Classes appear in the order of the "neurons" list, with the pattern's matches in the pattern's
  // place; "std" shows as "(std)".
  EXPECT_TRUE(log.has("Simulator", "loadexpdefneurons", LOG_INFO,
                      "Expdef Neuro classes: (std) TstOne TstTwo TstOther "))
      << log.text();
  eval("Simulator.expdef = \"m\";");
  // The first definition's entry can't satisfy this check, because there "(std)" follows the
  // colon.
  EXPECT_TRUE(log.has("Simulator", "loadexpdefneurons", LOG_INFO, "Expdef Neuro classes: TstOther ")) << log.text();
  NeuroFactory& factory = sim.getNeuroFactory();
  // Switching definitions replaces the set of classes: TstOne came from "n" and is not listed by
  // "m", so it has no implementation any more.
  EXPECT_EQ(factory.getImplementation(NeuroClassLibrary::current().findClass(SString("TstOne"), true)), nullptr);
  EXPECT_NE(factory.getImplementation(NeuroClassLibrary::current().findClass(SString("TstOther"), true)), nullptr);
}

TEST_F(NeuroScripts, ReloadedClassesMakeOldNeuronsOutdated) {
  write("scripts/r.neuro", neuroFile("TstR", "function go() { Neuro.state = 1; }\n"));
  makeSimulator();
  // Creature 0 runs the scripted class and creature 1 the built-in N, which serves as the control
  // for the reloads.
  eval((addCreature("TstR") + "Populations[0].add(\"//0\\np:\\nn:p=0,d=N\\n\");").c_str());
  EXPECT_EQ(text("return Populations[0][0].outdated_neuro_classes;"), "null");
  // The class keeps its name and just its code differs, so the old neuron can't be told from a new
  // one by class name.
  write("scripts/r.neuro", neuroFile("TstR", "function go() { Neuro.state = 2; }\n"));
  eval("Simulator.reloadNeurons();");
  EXPECT_EQ(text("return Populations[0][0].outdated_neuro_classes;"), "TstR");
  EXPECT_EQ(text("return Populations[0][1].outdated_neuro_classes;"), "null") << "built-in neurons stay current";

  // This time the class also gains a property, so its layout changes while a creature still runs a
  // neuron of the first version.
  write("scripts/r.neuro", neuroFile("TstR", "function go() {}\n", "property:\nid:k\ntype:d\n\n"));
  eval("Simulator.reloadNeurons();");
  EXPECT_TRUE(log.has("VMNeuronManager", "addClass", LOG_INFO, "Replacing class 'TstR'"));
  EXPECT_EQ(text("return Populations[0][0].getNeuro(0).classObject.name;"), "TstR")
      << "the running neuron keeps its old class";
  EXPECT_EQ(text("return Populations[0][0].outdated_neuro_classes;"), "TstR");
}

}  // namespace
