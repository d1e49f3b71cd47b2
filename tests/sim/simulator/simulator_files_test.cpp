// tests/sim/simulator/simulator_files_test.cpp - Simulator: saving, exporting, loading and importing files, automatic backups.
#include "sim/simulator/simulator.h"

#include "foundation/log/log.h"
#include "sim/genepool/gen_group.h"
#include "sim/genepool/gen_library.h"
#include "sim/population/live_library.h"
#include "tests/foundation/files/faulty_file_system.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Saves whole experiments: a comment, the settings and the genotypes of the first pool.
const char* const saverCode =
    "function onExpSave() { File.writeComment(\"saved by saver\"); File.writeObject(sim_params.*);"
    " for (var i = 0; i < GenePools[0].size; i++) File.writeNameObject(\"org\", GenePools[0][i]); }\n"
    "function onExpLoad() { Loader.addClass(sim_params.*); Loader.run(); Simulator.print(\"saver loads\"); }\n";
const char* const saverState = "state:\nid:count\ntype:d\n\n";

// Gives a test a folder tmp/home, where relative file names resolve, and two ways to judge a save
// or load: the files and the log. Log checks see a window that begins at mark. A loop over cases
// has to move it with newLog() between rounds, or a message from one round would satisfy the check
// of the next.
class ExperimentFiles : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    std::filesystem::create_directories(tmp / "home");
  }

  std::string home(const std::string& name) { return tmp / ("home/" + name); }
  bool inHome(const std::string& name) { return std::filesystem::exists(home(name)); }
  // The simulator with n genotypes "X" in its first gene pool.
  Simulator& withGenotypes(int n) {
    // The simulator has to exist before addGenotypes(), which works through eval(). A test that
    // sets Simulator.expdef afterwards finds the pools emptied and has to add its genotypes again.
    Simulator& sim = makeSimulator();
    addGenotypes(n, "X");
    return sim;
  }
  void addGenotypes(int n, const std::string& genes) {
    eval(("for (var i = 0; i < " + std::to_string(n) + "; i++) GenePools[0].add(\"" + genes + "\");").c_str());
  }
  int poolSize(int pool) { return simulator->getGenePools().getPool(pool)->getMemberCount(); }
  // The search resumes one character after the last hit, so hits may overlap: in "\norg:\norg:\n"
  // both objects are found although they share a line break. An object on the very first line has
  // no break before it and would not count; saved files begin with their header, so that does not
  // arise there.
  static int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
  }
  // Log messages from now on are the ones saw() looks at.
  void newLog() { mark = log.entries().size(); }
  // The level has to match exactly, so an error does not pass for a warning. The default empty
  // part is found in any text, and then the question is just whether that method logged at that
  // level.
  bool saw(const char* object, const char* method, int level, const char* part = "") const {
    for (size_t i = mark; i < log.entries().size(); i++) {
      const LogCapture::Entry& e = log.entries()[i];
      if (e.object == object && e.method == method && e.level == level && e.text.find(part) != std::string::npos)
        return true;
    }
    return false;
  }
  // No temporary file of a save is left in the home folder.
  bool noTemporaryFiles() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tmp / "home"))
      if (entry.path().filename().string().find(".tmp") != std::string::npos) return false;
    return true;
  }

  size_t mark = 0;
};

// A day below 10 is padded with a space. regex_match() has to cover the complete text, so the
// pattern ends in [^]*, which also runs across line breaks, where .* would stop at the first.
const std::regex header("# created [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n"
                        "# by Zylotica 5\\.0rc22\n[^]*");

// The first definition has no onExpSave, so its save yields the header and a warning; the second
// writes its own comment and gets no warning. The flag warns therefore decides the log check and,
// negated, the check for the comment. Each round makes a new simulator after writing definition e
// anew.
TEST_F(ExperimentFiles, SavingIntoATextGivesTheHeaderAndTheDefaultOnExpSaveWarns) {
  struct Case {
    const char* code;
    bool warns;
  };
  const Case cases[] = {{"function onStep() {}", true}, {saverCode, false}};
  for (const Case& c : cases) {
    writeExpdef("e", c.code, saverState);
    Simulator& sim = makeSimulator();
    eval("Simulator.expdef = \"e\";");
    std::string text = eval("return Simulator.save(null);").getString().c_str();
    EXPECT_TRUE(std::regex_match(text, header)) << text;
    EXPECT_EQ(saw("Script", "Message", LOG_WARN, "The experiment cannot be saved without the experiment definition"),
              c.warns)
        << c.code << "\n" << log.text();
    if (c.warns) {
      EXPECT_NE(log.text().find("[WARN] Script.Message: The experiment cannot be saved without the experiment "
                                "definition"),
                std::string::npos);
    }
    EXPECT_EQ(text.find("# saved by saver") != std::string::npos, !c.warns) << text;
    EXPECT_EQ(sim.lastFileName, SString("string://"));
    EXPECT_EQ(sim.experimentFileName, SString()) << "a text is no experiment file to back up";
    newLog();
  }
}

// Three exports to one name, with 5, 6 and 7 genotypes, tell the files apart by their counts. The
// second puts the 5 into x.gen_old; the third, with overwrite set, replaces the 6 and leaves the 5
// there.
TEST_F(ExperimentFiles, AnExportFromTheConsoleWritesTheGenotypesAndKeepsTheOldFile) {
  Simulator& sim = withGenotypes(5);
  // Marks the script as the user's own command, so the file lands in home itself and not in
  // scripts_output.
  sim.userCommandActive = 1;
  eval("Simulator.export(\"x.gen\",2,-1,-1);");
  std::string first = readFile(home("x.gen"));
  EXPECT_TRUE(std::regex_match(first, header)) << first;
  EXPECT_EQ(count(first, "\norg:\n"), 5) << first;
  EXPECT_TRUE(saw("Simulator", "save", LOG_INFO, "5 genotype(s) saved to 'x.gen'")) << log.text();
  EXPECT_EQ(sim.lastFileName, SString("x.gen"));

  eval("GenePools[0].add(\"XX\"); Simulator.export(\"x.gen\",2,-1,-1);");
  EXPECT_EQ(readFile(home("x.gen_old")), first) << "overwrite 0 keeps the old file";
  EXPECT_EQ(count(readFile(home("x.gen")), "\norg:\n"), 6);
  eval("Simulator.overwrite = 1; GenePools[0].add(\"XXX\"); Simulator.export(\"x.gen\",2,-1,-1);");
  EXPECT_EQ(readFile(home("x.gen_old")), first) << "overwrite 1 leaves the old copy alone";
  EXPECT_EQ(count(readFile(home("x.gen")), "\norg:\n"), 7);
  EXPECT_TRUE(noTemporaryFiles());
}

// Save options are bits: 2 writes genotypes, 4 the settings, 16 the GenePool objects, and 1 leaves
// the content to the definition's onExpSave. Pool 0 has two genotypes and pool 1 has one, so
// option 2 gives 3 for pool -1 and 1 for pool 1. No definition is loaded here, so the whole save
// in the last row writes no objects, although bits 2 and 4 are set as well.
TEST_F(ExperimentFiles, ExportsSelectTheirObjectsByOptionsAndIndexes) {
  Simulator& sim = withGenotypes(2);
  eval("GenePools.addGroup(\"second\"); GenePools[1].add(\"XX\");");
  struct Case {
    int options, pool;
    int orgs, pools, params;
    const char* message;
  };
  const Case cases[] = {
      {2, -1, 3, 0, 0, "3 genotype(s) saved to string://"},
      {2, 1, 1, 0, 0, "1 genotype(s) saved to string://"},
      {16 + 2, 0, 2, 1, 0, "2 genotype(s) saved to string://"},
      {4, -1, 0, 0, 1, "Settings saved to string://"},
      {1 + 2 + 4, -1, 0, 0, 0, ""},  // the whole experiment ignores the other bits
  };
  for (const Case& c : cases) {
    SString text;
    EXPECT_EQ(sim.save(SString(), c.options | Simulator::SAVE_TO_TEXT, c.pool, -1, &text), 0);
    std::string saved = text.c_str();
    EXPECT_EQ(count(saved, "\norg:\n"), c.orgs) << c.options;
    EXPECT_EQ(count(saved, "\nGenePool:\n"), c.pools) << c.options;
    EXPECT_EQ(count(saved, "\nsim_params:\n"), c.params) << c.options;
    if (*c.message) {
      EXPECT_TRUE(saw("Simulator", "save", LOG_INFO, c.message)) << c.options << log.text();
    }
    newLog();
  }
}

// The names are tried from inside a definition: Simulator.init() runs its onExpInit,
// doSingleStep() its onStep. The name reaches the handlers through Simulator.userdata. A handler
// is confined to scripts_output unless the user's own command started it, and inside a step it is
// confined even then.
TEST_F(ExperimentFiles, ScriptSavesStayInsideTheSandbox) {
  writeExpdef("s", "function onExpInit() { Simulator.export(Simulator.userdata, 2, -1, -1); }\n"
                   "function onStep() { Simulator.save(Simulator.userdata); }");
  Simulator& sim = withGenotypes(1);
  eval("Simulator.expdef = \"s\"; GenePools[0].add(\"X\");");
  std::string absolute = tmp / "abs.gen";
  struct Case {
    std::string name;
    bool console, inStep;
    const char* written;  // under home, or null: refused
  };
  const Case cases[] = {
      {"x.gen", false, false, "scripts_output/x.gen"},
      {"sub/y.gen", false, false, nullptr},  // scripts_output/sub does not exist: cannot be written
      {absolute, false, false, nullptr},
      {"../up.gen", false, false, nullptr},
      {"a/../../up.gen", false, false, nullptr},
      {"step.expt", true, true, "scripts_output/step.expt"},  // the user's command, but inside a step
  };
  for (const Case& c : cases) {
    sim.userCommandActive = c.console;
    sim.userdata = ExtValue(SString(c.name.c_str()));
    newLog();
    if (c.inStep)
      sim.doSingleStep();
    else
      eval("Simulator.init();");
    if (c.written) {
      EXPECT_TRUE(inHome(c.written)) << c.name << "\n" << log.text();
      EXPECT_FALSE(saw("Simulator", "export", LOG_WARN)) << c.name;
    } else {
      EXPECT_FALSE(std::filesystem::exists(absolute)) << c.name;
      // A name with ".." can lead out of either folder: ../up.gen is home/up.gen seen from
      // scripts_output and tmp/up.gen seen from home. a/../../up.gen comes down to the same two
      // places, so both are checked.
      EXPECT_FALSE(inHome("up.gen") || std::filesystem::exists(tmp / "up.gen")) << c.name;
    }
  }
  // The last row left the flag at 1. The absolute name is now tried without it and then with it,
  // so the flag alone accounts for the different outcome.
  sim.userCommandActive = 0;
  sim.userdata = ExtValue(SString(absolute.c_str()));
  eval("Simulator.init();");
  EXPECT_TRUE(saw("Simulator", "export", LOG_WARN, "not allowed in script")) << log.text();
  EXPECT_TRUE(saw("FileObject", "adjustPath", LOG_ERROR, "Invalid filename"));
  sim.userCommandActive = 1;
  eval("Simulator.init();");
  EXPECT_TRUE(std::filesystem::exists(absolute)) << "the user's own command may name any file";
}

// Import bit 32 makes a new pool named after the file; without it the genotypes go to the first
// pool. Pool 0 is cleared beforehand, so its size of 0 after the first import and 5 after the
// second shows where each import put them.
TEST_F(ExperimentFiles, ImportsFillTheGenePoolsTheFileNames) {
  Simulator& sim = withGenotypes(5);
  sim.userCommandActive = 1;
  eval("Simulator.export(\"x.gen\",2,-1,-1); GenePools[0].clear();");
  eval("Simulator.import(\"x.gen\",2+32);");
  ASSERT_EQ(sim.getGenePools().getGroupCount(), 2);
  EXPECT_EQ(sim.getGenePools().getPool(1)->name, SString("Imported from 'x.gen'"));
  EXPECT_EQ(poolSize(1), 5);
  EXPECT_EQ(poolSize(0), 0);
  EXPECT_TRUE(saw("Simulator", "load", LOG_INFO, "5 genotype(s) loaded from 'x.gen'")) << log.text();

  eval("Simulator.import(\"x.gen\");");  // the default options: into the first pool
  EXPECT_EQ(poolSize(0), 5) << log.text();
  EXPECT_EQ(sim.getGenePools().getGroupCount(), 2);

  // One argument with a text left below it on the stack (the left operand) is still the one-argument form.
  eval("GenePools[0].clear(); var other = \"other.gen\"; other + Simulator.import(\"x.gen\");");
  EXPECT_EQ(poolSize(0), 5) << log.text();
}

// The friction of 9 is clamped with a warning when the body is built, which
// shows when that happens. The figures read the same as those built at once.
TEST_F(ExperimentFiles, ImportedGenotypesBuildTheirBodiesWhenTheirFiguresAreRead) {
  makeSimulator();
  // The first genotype has two p lines, one j, two n and one c, which gives the 2, 1, 2 and 1 of
  // the figures read below. Both genotypes set fr=9, so building either body is noticed. The
  // second has no name, for the check of automatic names.
  tmp.write("home/lazy.gen",
            "org:\nname:Lazy\ngenotype:~\n//0\np:fr=9\np:1\nj:0,1\nn:j=0,d=|\nn:p=0,d=T\nc:0,1\n~\nis_valid:1\n\n"
            "org:\ngenotype:~\n//0\np:fr=9\n~\nis_valid:1\n\n");
  newLog();
  eval("Simulator.import(\"lazy.gen\");");
  ASSERT_EQ(poolSize(0), 2) << log.text();
  // Has to come before the figures are read, because reading them builds the body and logs the
  // very warning that must be absent here.
  EXPECT_FALSE(saw("Param", "set", LOG_WARN)) << "no body built on import\n" << log.text();
  const char* figures = "var g=GenePools[0][0]; return [g.numparts, g.numjoints, g.numneurons, g.numconnections, g.energy0, g.name];";
  EXPECT_EQ(std::string(eval(figures).getString().c_str()), "[2,1,2,1,1.0,Lazy]");
  EXPECT_TRUE(saw("Param", "set", LOG_WARN, "exceeded allowed range")) << log.text();
  std::string fresh = eval("var g=Genotype.newFromString(GenePools[0][1].genotype); return [g.numparts, g.name];")
                          .getString()
                          .c_str();
  EXPECT_EQ(std::string(eval("var g=GenePools[0][1]; return [g.numparts, g.name];").getString().c_str()), fresh)
      << "a nameless one takes its automatic name when read";
}

// The option bits differ between the two directions. Saving with 2+32+256 writes genotypes,
// Population objects and creatures. Loading with 16+32+256 reads Population objects, makes a new
// group and reads creatures. Likewise GenePool objects are bit 16 when saving and bit 8 when
// loading.
TEST_F(ExperimentFiles, CreaturesTravelWithTheirPopulationSettings) {
  Simulator& sim = withGenotypes(2);
  sim.userCommandActive = 1;
  eval("Populations[0].energy = 0; Populations[0].add(\"X\").name = \"first\"; Populations[0].add(\"XX\");"
       "Simulator.export(\"c.expt\", 2+32+256, -1, -1);");
  EXPECT_TRUE(saw("Simulator", "save", LOG_INFO, "2 genotype(s) and 2 creature(s) saved to 'c.expt'")) << log.text();
  std::string saved = readFile(home("c.expt"));
  EXPECT_EQ(count(saved, "\nPopulation:\n"), 1);
  EXPECT_EQ(count(saved, "\nCreature:\n"), 2);

  // Imported without bit 32, the group object is applied to the existing first population and
  // renames it. One of its two creatures is valid, so that population grows from 2 to 3 and the
  // log counts 1. The second import has bit 32 and makes Populations[1] from the exported file.
  tmp.write("home/old.expt", "CreaturesGroup:\nname:renamed\nenergy:0\n\nCreature:\ngenotype:X\n\n"
                             "Creature:\ngenotype:bad genotype\n\n");
  eval("Simulator.import(\"old.expt\", 16+256); Simulator.import(\"c.expt\", 16+32+256);");
  ASSERT_EQ(sim.getPopulations().getGroupCount(), 2);
  EXPECT_EQ(eval("return Populations[0].name;").getString(), SString("renamed"));
  EXPECT_EQ(eval("return Populations[0].size;").getInt(), 3) << "the invalid genotype is not created";
  EXPECT_TRUE(saw("Simulator", "doImport", LOG_WARN, "CreaturesGroup found in 'old.expt', please change to Population"));
  EXPECT_TRUE(saw("Simulator", "load", LOG_INFO, "1 creature(s) loaded from 'old.expt'")) << log.text();
  EXPECT_EQ(eval("return Populations[1].size;").getInt(), 2);
  EXPECT_EQ(eval("return Populations[1][0].name;").getString(), SString("first"));
  EXPECT_EQ(eval("return Populations[1].energy;").getInt(), 0);
}

// An export inside onExpSave makes the outer save fail: the inner file is written whole, while the
// outer one is given up with an error. What the handler wrote before the export must not leak into
// the inner file, and neither save may leave a temporary file behind.
TEST_F(ExperimentFiles, ASaveStartedByOnExpSaveCutsTheOuterFileShort) {
  writeExpdef("e", "function onExpSave() { File.writeComment(\"outer\");"
                   " Simulator.export(Simulator.userdata, 2, -1, -1); File.writeComment(\"lost\"); }");
  Simulator& sim = withGenotypes(0);
  sim.userCommandActive = 1;
  eval("Simulator.expdef = \"e\"; GenePools[0].add(\"X\");");
  const char* const inner[] = {"inner.gen", "a.expt"};  // another file, and the same one
  for (const char* name : inner) {
    tmp.write("home/a.expt", "old\n");
    sim.userdata = ExtValue(SString(name));
    newLog();
    eval("Simulator.save(\"a.expt\");");
    EXPECT_TRUE(saw("Simulator", "save", LOG_ERROR, "Another file was saved while writing 'a.expt'")) << log.text();
    std::string innerText = readFile(home(name));
    EXPECT_EQ(count(innerText, "\norg:\n"), 1) << name;
    EXPECT_EQ(innerText.find("outer"), std::string::npos) << "the outer file's writes stay out of the inner one";
    // When both saves name a.expt, the inner export has rightly replaced the old text, so this
    // check is for the other name.
    if (std::string(name) != "a.expt") {
      EXPECT_EQ(readFile(home("a.expt")), "old\n");
    }
    EXPECT_TRUE(noTemporaryFiles());
  }
}

// A GenePool object directs the genotypes after it to the next pool and renames that pool: X and
// XX go to pool 0, XXX to pool 1. The third object finds no pool left, so XXXX is dropped and the
// log counts 3 genotypes. GenotypeGroup is accepted in place of GenePool, with a warning.
TEST_F(ExperimentFiles, GenePoolObjectsSpreadTheGenotypesOverThePools) {
  Simulator& sim = makeSimulator();
  eval("GenePools.addGroup(\"second\");");
  tmp.write("home/pools.gen",
            "GenePool:\nname:first\n\norg:\ngenotype:X\n\norg:\ngenotype:XX\n\n"
            "GenotypeGroup:\nname:renamed\n\norg:\ngenotype:XXX\n\n"
            "GenePool:\nname:third\n\norg:\ngenotype:XXXX\n\n");
  eval("Simulator.import(\"pools.gen\", 2+8);");
  EXPECT_EQ(poolSize(0), 2);
  EXPECT_EQ(poolSize(1), 1);
  EXPECT_EQ(sim.getGenePools().getGroupCount(), 2) << "a third pool is not made without option 32";
  EXPECT_EQ(sim.getGenePools().getPool(0)->name, SString("first"));
  EXPECT_EQ(sim.getGenePools().getPool(1)->name, SString("renamed"));
  EXPECT_TRUE(saw("Simulator", "doImport", LOG_WARN, "GenotypeGroup found in 'pools.gen', please change to GenePool"));
  EXPECT_TRUE(saw("Simulator", "load", LOG_INFO, "3 genotype(s) loaded from 'pools.gen'")) << log.text();
}

TEST_F(ExperimentFiles, AMalformedFileIsReportedAndKeepsWhatWasReadBeforeTheFault) {
  Simulator& sim = makeSimulator();
  tmp.write("home/bad.gen", "org:\ngenotype:X\nname:good\n\nthis is no object\nnor this\n\norg:\ngenotype:XX\n"
                            "name:~\nunterminated\n");
  eval("Simulator.import(\"bad.gen\");");
  EXPECT_TRUE(saw("MultiParamLoader", "go", LOG_WARN, "Ignored unexpected line 5 while reading 'bad.gen'"))
      << log.text();
  EXPECT_EQ(poolSize(0), 2) << log.text();
  EXPECT_EQ(sim.getGenePools().getPool(0)->genotypeAt(0)->geno.getName(), SString("good"));
}

TEST_F(ExperimentFiles, MissingAndUnwritableFilesChangeNothing) {
  writeExpdef("e", saverCode, saverState);
  Simulator& sim = withGenotypes(3);
  // None of the 3 genotypes added earlier survives the change of definition, so the pool holds 1
  // here and must still hold 1 after the failed load.
  eval("Simulator.expdef = \"e\"; GenePools[0].add(\"X\"); GenePools.addGroup(\"kept\"); ExpState.count = 4;");
  sim.userCommandActive = 1;
  eval("Simulator.load(\"nope.expt\");");
  EXPECT_TRUE(saw("Simulator", "load", LOG_ERROR, "Can't read from file 'nope.expt'")) << log.text();
  EXPECT_EQ(sim.getGenePools().getGroupCount(), 2);
  EXPECT_EQ(poolSize(0), 1);
  EXPECT_EQ(eval("return ExpState.count;").getInt(), 4);
  EXPECT_EQ(sim.experimentFileName, SString("untitled.expt"));

  const char* const saves[] = {"Simulator.save(\"no/such/dir/a.expt\");",
                               "Simulator.export(\"no/such/dir/x.gen\",2,-1,-1);"};
  for (const char* statement : saves) {
    newLog();
    eval(statement);
    EXPECT_TRUE(saw("Simulator", "save", LOG_ERROR, "Cannot write to file 'no/such/dir/")) << log.text();
    EXPECT_EQ(sim.experimentFileName, SString("untitled.expt"));
  }
}

// With autosaveperiod 1 a single checkpoint is enough for a backup. Outside a step it is written
// at once; inside a step it waits until the step counter has moved, and still comes before onStop.
// So the print in onStep finds no a_002.expt and the one in onStop does.
TEST_F(ExperimentFiles, AutomaticBackupsFollowTheSavedExperiment) {
  writeExpdef("e", std::string(saverCode) +
                       "function onStep() { Simulator.checkpoint();"
                       " Simulator.print(\"backup during step \" + File.exists(\"a_002.expt\")); }\n"
                       "function onStop() { Simulator.print(\"backup at stop \" + File.exists(\"a_002.expt\")); }",
              saverState);
  Simulator& sim = makeSimulator();
  sim.userCommandActive = 1;
  eval("Simulator.expdef = \"e\"; Simulator.save(\"a.expt\"); Simulator.autosaveperiod = 1; Simulator.stepNumber = 41;");
  EXPECT_EQ(sim.experimentFileName, SString("a.expt"));
  eval("Simulator.checkpoint();");
  std::string backup = readFile(home("a_001.expt"));
  std::smatch lines;
  ASSERT_TRUE(std::regex_search(backup, lines, std::regex("^(# created .*\n# by Zylotica 5\\.0rc22\n)\n"
                                                          "# automatic backup #1 \\(simtime=41\\)\n"
                                                          "# original file: a\\.expt\n# saved by saver\n")))
      << backup;

  sim.start();
  // A stop is accepted only while the simulator runs, hence after start(). It takes effect at the
  // end of the step below, so onStop runs right after the backup.
  sim.requestStop(true);
  sim.doSingleStep();
  EXPECT_TRUE(saw("Script", "Message", LOG_INFO, "backup during step 0")) << log.text();
  EXPECT_TRUE(saw("Script", "Message", LOG_INFO, "backup at stop 1")) << "written at the end of the step";
  EXPECT_NE(readFile(home("a_002.expt")).find("# automatic backup #2 (simtime=42)"), std::string::npos)
      << "the backup of a step is written after the step counter moved";
}

// The dot that counts is the one in the file name, not in the path: exp.d/run has its dot in the
// folder and becomes exp.d/run_001.
TEST_F(ExperimentFiles, BackupNamesPutTheNumberBeforeTheExtension) {
  Simulator& sim = makeSimulator();
  std::filesystem::create_directories(tmp / "home/exp");
  std::filesystem::create_directories(tmp / "home/exp.d");
  struct Case {
    const char* experiment;
    const char* backup;
  };
  const Case cases[] = {
      {"exp/run.expt", "exp/run_001.expt"}, {"exp/run", "exp/run_001"}, {"exp.d/run", "exp.d/run_001"}};
  for (const Case& c : cases) {
    sim.experimentFileName = c.experiment;
    sim.backupCounter = 0;
    sim.autosave();
    EXPECT_TRUE(inHome(c.backup)) << c.experiment << "\n" << log.text();
  }
  sim.experimentFileName = SString();
  sim.autosave();
  EXPECT_EQ(sim.backupCounter, 1) << "no experiment file: no backup";
}

// A whole load reads the file twice: once to find the definition's name, then, with that
// definition loaded, through its onExpLoad. Which handler prints shows whether the switch came
// before the second reading.
TEST_F(ExperimentFiles, AWholeLoadRestoresTheExperimentAndSwitchesDefinitions) {
  writeExpdef("e", saverCode, saverState);
  writeExpdef("other", "function onExpLoad() { Simulator.print(\"other loads\"); Loader.addClass(sim_params.*);"
                       " Loader.run(); }");
  Simulator& sim = withGenotypes(1);
  sim.userCommandActive = 1;
  eval("Simulator.expdef = \"e\"; GenePools[0].add(\"X\"); ExpState.count = 9; Simulator.save(\"a.expt\");"
       "ExpState.count = 1;");
  eval("Simulator.load(\"a.expt\");");
  EXPECT_EQ(eval("return ExpState.count;").getInt(), 9) << log.text();
  EXPECT_TRUE(saw("Script", "Message", LOG_INFO, "saver loads"));
  EXPECT_TRUE(saw("Simulator", "load", LOG_INFO, "Loading from 'a.expt'"));
  EXPECT_EQ(sim.experimentFileName, SString("a.expt"));
  int skipped = 0;
  // The loader in definition e is given just the sim_params classes, so the one genotype in the
  // file is skipped with a message. If both passes spoke, the count would be 2.
  for (const LogCapture::Entry& e : log.entries()) skipped += e.text.find("Skipping object 'org'") != std::string::npos;
  EXPECT_EQ(skipped, 1) << "the first pass, which only looks for the definition's name, is silent";

  tmp.write("home/o.expt", "# made by hand\nsim_params:\nexpdef:other\n\n");
  newLog();
  eval("Simulator.load(\"o.expt\");");
  EXPECT_EQ(sim.getExpdefName(), SString("other"));
  EXPECT_TRUE(sim.isExpdefLoaded());
  EXPECT_TRUE(saw("Script", "Message", LOG_INFO, "other loads")) << log.text();
  EXPECT_FALSE(saw("Script", "Message", LOG_INFO, "saver loads")) << "the definition switches before reading";
  EXPECT_TRUE(saw("Loader", "load", LOG_INFO, " made by hand")) << "file comments are shown";
}

TEST_F(ExperimentFiles, ADefinitionNamedDuringAWholeLoadStopsTheReading) {
  writeExpdef("e", saverCode, saverState);
  writeExpdef("other", "");
  Simulator& sim = makeSimulator();
  eval("Simulator.expdef = \"e\";");
  // The first object names the definition already loaded, so reading goes on; the second names
  // another. Reading ends at that line, before autosaveperiod:7, so the period stays at 0, and the
  // new definition is in place afterwards.
  tmp.write("home/two.expt", "sim_params:\nexpdef:e\n\nsim_params:\nexpdef:other\nautosaveperiod:7\n\n");
  eval("Simulator.load(\"two.expt\");");
  EXPECT_EQ(sim.getExpdefName(), SString("other"));
  EXPECT_EQ(sim.autosaveperiod, 0) << "the loader was aborted at the new name";
  EXPECT_FALSE(saw("Simulator", "import", LOG_WARN)) << "a whole load may switch";
}

// Bit 4 imports settings. A definition named among them is refused with a warning while the rest
// of the import succeeds; bit 64 permits the switch. Even an empty definition file counts as
// loaded.
TEST_F(ExperimentFiles, AnImportKeepsTheDefinitionUnlessAllowedToSwitch) {
  writeExpdef("e", saverCode, saverState);
  writeExpdef("other", "");
  Simulator& sim = makeSimulator();
  eval("Simulator.expdef = \"e\";");
  tmp.write("home/o.expt", "sim_params:\nexpdef:other\n\n");
  eval("Simulator.import(\"o.expt\", 4);");
  EXPECT_EQ(sim.getExpdefName(), SString("e"));
  EXPECT_TRUE(saw("Simulator", "import", LOG_WARN, "expdef mismatch: simulator has 'e', file has 'other'"))
      << log.text();
  EXPECT_TRUE(saw("Simulator", "load", LOG_INFO, "Settings loaded from 'o.expt'"));
  eval("Simulator.import(\"o.expt\", 4+64);");
  EXPECT_EQ(sim.getExpdefName(), SString("other"));
  EXPECT_TRUE(sim.isExpdefLoaded());
}

TEST_F(ExperimentFiles, ALoadInsideOnExpLoadBecomesAnImport) {
  writeExpdef("n", "function onExpLoad() { Simulator.import(\"inner.gen\", 1+2+64); Simulator.load(\"inner.gen\"); }");
  Simulator& sim = makeSimulator();
  eval("Simulator.expdef = \"n\";");
  tmp.write("home/inner.gen", "org:\ngenotype:X\n\n");
  tmp.write("home/outer.expt", "sim_params:\nexpdef:n\n\n");
  eval("Simulator.load(\"outer.expt\");");
  // The message prints the options in hexadecimal: 1+2+64 is 67, shown as 43. The plain load has
  // option 1. Both ask for something that would replace the experiment while its own onExpLoad is
  // still running.
  EXPECT_TRUE(saw("Simulator", "load", LOG_WARN,
                      "Loading options: 43 not allowed inside nested loads (file inner.gen while loading outer.expt)"))
      << log.text();
  EXPECT_TRUE(saw("Simulator", "load", LOG_WARN,
                      "Loading options: 1 not allowed inside nested loads (file inner.gen while loading outer.expt)"));
  EXPECT_EQ(poolSize(0), 1) << "imported once, without a reset in between";
  EXPECT_EQ(sim.experimentFileName, SString("outer.expt"));
  EXPECT_EQ(sim.getExpdefName(), SString("n"));
}

// A large experiment and the save that is interrupted.
class InterruptedSaves : public ExperimentFiles {
 protected:
  void SetUp() override {
    // The base class makes the home folder that the rest needs. Genotypes are added after the
    // definition is chosen, since choosing it empties the pools. The 600 of them make files of
    // more than 100000 bytes, so failures can strike at quite different places.
    ExperimentFiles::SetUp();
    writeExpdef("e", saverCode, saverState);
    makeSimulator();
    eval("Simulator.expdef = \"e\";");
    addGenotypes(600, "XX");
    simulator->userCommandActive = 1;
  }
  // Each save, untouched, writes this; the file holds it afterwards.
  std::string saveWhole(const char* name) {
    eval((std::string("Simulator.save(\"") + name + "\");").c_str());
    return readFile(home(name));
  }
};

// A whole save and an export are both made to fail at several positions. The targets hold short
// texts unlike anything a save writes, so a partly written file cannot pass for the old one.
// Saving to text first gives the lengths for the late positions without touching the files.
TEST_F(InterruptedSaves, AFailedWriteLeavesTheOldFileWhole) {
  const std::string oldExperiment = "the old experiment\n", oldGenotypes = "the old genotypes\n";
  tmp.write("home/a.expt", oldExperiment);
  tmp.write("home/x.gen", oldGenotypes);
  SString whole, genotypes;
  simulator->save(SString(), Simulator::SAVE_WHOLE | Simulator::SAVE_TO_TEXT, -1, -1, &whole);
  simulator->save(SString(), Simulator::SAVE_GENOTYPES | Simulator::SAVE_TO_TEXT, -1, -1, &genotypes);
  ASSERT_GT(genotypes.len(), 100000);
  SString named = simulator->experimentFileName;
  struct Kind {
    const char* name;
    int options;
    long size;
    const std::string& old;
  };
  const Kind kinds[] = {{"a.expt", Simulator::SAVE_WHOLE, whole.len(), oldExperiment},
                        {"x.gen", Simulator::SAVE_GENOTYPES, genotypes.len(), oldGenotypes}};
  for (const Kind& kind : kinds) {
    // In the header, at its end, at a buffer's size, inside and at the end of the objects.
    const long stops[] = {0, 10, 35, 57, 4096, 9999, kind.size / 2, kind.size - 1};
    for (long stop : stops) {
      FaultyFileSystem faults;
      faults.failAfter = stop;
      newLog();
      EXPECT_EQ(simulator->save(SString(kind.name), kind.options, -1, -1), 1) << kind.name << " " << stop;
      std::string after = readFile(home(kind.name));
      // Compared inside EXPECT_TRUE, so that a failure prints sizes and not a hundred thousand
      // bytes of text.
      EXPECT_TRUE(after == kind.old) << kind.name << " " << stop << ": " << after.size() << " bytes";
      EXPECT_FALSE(inHome(std::string(kind.name) + "_old")) << "the old file is kept only when it is replaced";
      EXPECT_TRUE(saw("Simulator", "save", LOG_ERROR)) << kind.name << " " << stop;
      EXPECT_FALSE(saw("Simulator", "save", LOG_INFO)) << "nothing is reported saved";
      EXPECT_EQ(simulator->lastFileName, SString(kind.name)) << "messages name the target";
      EXPECT_TRUE(noTemporaryFiles()) << stop;
    }
  }
  EXPECT_TRUE(saw("Simulator", "save", LOG_ERROR, "Error while saving"));
  FaultyFileSystem closing;
  // Here the writes succeed and closing fails. Buffered data may reach the disk as late as that,
  // so the save has to treat it as a failure too and keep the old file.
  closing.failClose = true;
  newLog();
  EXPECT_EQ(simulator->save(SString("a.expt"), Simulator::SAVE_WHOLE, -1, -1), 1);
  EXPECT_TRUE(saw("Simulator", "save", LOG_ERROR, "Cannot write to file 'a.expt'"));
  EXPECT_TRUE(readFile(home("a.expt")) == oldExperiment);
  EXPECT_EQ(simulator->experimentFileName, named) << "a failed save names no experiment";
}

// The new file takes the old one's place by a rename. Killed just before it, the process leaves
// the old file; killed just after it, the complete new one. The changed count tells the two files
// apart.
TEST_F(InterruptedSaves, AProcessKilledAroundTheRenameLeavesTheOldOrTheWholeNewFile) {
  ASSERT_GT(saveWhole("a.expt").size(), 100000u);  // the old file
  eval("ExpState.count = 12345;");
  struct Case {
    FaultyFileSystem::KillPoint kill;
    bool replaced;
  };
  const Case cases[] = {{FaultyFileSystem::KILL_BEFORE_RENAME, false}, {FaultyFileSystem::KILL_AFTER_RENAME, true}};
  for (const Case& c : cases) {
    std::string before = readFile(home("a.expt"));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FaultyFileSystem faults;
      faults.kill = c.kill;
      simulator->save(SString("a.expt"), Simulator::SAVE_WHOLE, -1, -1);
      // Reached if the kill did not happen. _exit() keeps the child from running the rest of the
      // test and the clean-up that belong to the parent, which then fails on the status.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    std::string after = readFile(home("a.expt"));
    if (c.replaced) {
      EXPECT_NE(after.find("count:12345"), std::string::npos);
      EXPECT_TRUE(readFile(home("a.expt_old")) == before) << "the old file was kept before the rename";
      EXPECT_EQ(count(after, "\norg:\n"), 600);
      EXPECT_EQ(after.substr(after.size() - 2), "\n\n") << "whole, to its last object";
    } else {
      EXPECT_TRUE(after == before) << after.size() << " bytes, " << before.size() << " before";
    }
  }
}

// kill -9 during a save leaves "a.expt.tmp<pid>-<n>"; the next save or load of a.expt removes it.
TEST_F(InterruptedSaves, TheNextSaveOrLoadRemovesTheTemporaryOfAKilledSave) {
  saveWhole("a.expt");
  const std::string live = "a.expt.tmp" + std::to_string(getpid()) + "-999";
  for (const char* next : {"Simulator.save(\"a.expt\");", "Simulator.load(\"a.expt\");"}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FaultyFileSystem faults;
      faults.kill = FaultyFileSystem::KILL_BEFORE_RENAME;
      simulator->save(SString("a.expt"), Simulator::SAVE_WHOLE, -1, -1);
      _exit(0);
    }
    // Besides waiting, this reaps the child. Until then its process id still exists, and the
    // leftover would seem to belong to a live process.
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    ASSERT_FALSE(noTemporaryFiles()) << "the killed save left its temporary file";
    tmp.write("home/" + live, "a save of this process, still going\n");
    eval(next);
    EXPECT_TRUE(inHome(live)) << next << ": a live process's file stays";
    // noTemporaryFiles() would find this one as well, so it goes before the check that the
    // leftover has gone.
    std::filesystem::remove(home(live));
    EXPECT_TRUE(noTemporaryFiles()) << next;
  }
}

}  // namespace
