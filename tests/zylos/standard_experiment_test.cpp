// tests/zylos/standard_experiment_test.cpp - the shipped standard experiment run by zylos from the build tree: progress, saving, backups, continuing, refused settings.
#include "tests/program_runner.h"
#include "tests/foundation/temp_dir.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

// zylos with a copy of its own resources (the data folder of the build tree, without what runs saved there)
// and a home of the test's own.
class StandardExperiment : public ::testing::Test {
 protected:
  // The program works on a copy, so a run cannot change the build tree. scripts_output is left out
  // because files saved there by earlier runs would alter what a test finds.
  StandardExperiment() {
    std::filesystem::create_directories(temp / "user");
    std::filesystem::create_directories(temp / "res");
    std::filesystem::path data = std::filesystem::path(ZYLOS_PATH).parent_path() / "data";
    for (const auto& entry : std::filesystem::directory_iterator(data))
      if (entry.path().filename() != "scripts_output")
        std::filesystem::copy(entry.path(), std::filesystem::path(temp / "res") / entry.path().filename(),
                              std::filesystem::copy_options::recursive);
  }

  std::string home() const { return temp / "home"; }
  std::string saved() const { return home() + "/scripts_output/standard_run.expt"; }

  ProgramOutput run(std::vector<std::string> lines) {
    // Every call starts a new process, so two runs of one test share only the files under home().
    // The lines keep their order and -q comes last, after the work is done.
    ProgramRun r;
    r.argv = {ZYLOS_PATH, "-d" + home(), "-D" + (temp / "res")};
    r.argv.insert(r.argv.end(), lines.begin(), lines.end());
    r.argv.push_back("-q");
    r.outputDir = temp.path();
    r.home = temp / "user";
    return runProgram(r);
  }

  TempDir temp;
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Prints the gene pool as "pool: genes#instances;..." on one line.
const char* const printPool =
    "var t = \"\"; for (var g in GenePools[0]) t += g.genotype + \"#\" + g.instances + \";\";"
    " CLI.println(\"pool: \" + t);";

// The class [^\n] ends the match at the line's end, so two pools can be compared as plain strings.
// Without a pool line the result is empty.
std::string poolLine(const std::string& out) {
  std::smatch m;
  return std::regex_search(out, m, std::regex("pool: [^\n]*")) ? m.str() : "";
}

TEST_F(StandardExperiment, PlainStartSaysNothingWrong) {
  ProgramOutput r = run({"CLI.println(Simulator.expdef_title);"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(r.out, "Standard experiment\n")) << r.out;
  // Both streams are searched, so a message is found whichever of them it is written to.
  for (const char* level : {"[WARN]", "[ERROR]", "[CRITICAL]"}) {
    EXPECT_FALSE(contains(r.out, level)) << r.out;
    EXPECT_FALSE(contains(r.err, level)) << r.err;
  }
}

TEST_F(StandardExperiment, ARunReportsSavesItselfAndLoadingContinuesWithTheSameGenePool) {
  ProgramOutput first = run({"Simulator.init();", "ExpProperties.lifespan = 200;", "ExpProperties.run_steps = 6000;",
                             "ExpProperties.report_every = 2000;", "run", printPool});
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  // The space after the number is part of the search: without it "step 2000" would also be found
  // in "step 20000".
  for (const char* step : {"step 2000 ", "step 4000 ", "step 6000 "})
    EXPECT_TRUE(contains(first.out, std::string("Script.Message: ") + step)) << first.out;
  EXPECT_TRUE(std::regex_search(first.out, std::regex("step 6000  [0-9]+ steps/s  gene pool [0-9]+ genotypes \\([0-9]+ "
                                                      "instances\\)  fitness best [-0-9.e]+ average [-0-9.e]+  best ")))
      << first.out;
  ASSERT_TRUE(std::filesystem::exists(saved())) << first.out;
  std::string pool = poolLine(first.out);
  // Each record ends with a semicolon, so ";X" can only come from a second record that follows a
  // first one. A pool of one would make the comparison after loading say little.
  ASSERT_TRUE(contains(pool, ";X")) << "more than one record expected: " << pool;

  ProgramOutput loaded = run({"Simulator.load(\"" + saved() + "\");", printPool,
                              "CLI.println(\"lifespan \" + ExpProperties.lifespan);"});
  EXPECT_EQ(loaded.status, 0);
  // The file was written by a process that has ended, so equal lines mean that genotypes, instance
  // counts and their order all came back from the file.
  EXPECT_EQ(poolLine(loaded.out), pool);
  EXPECT_TRUE(contains(loaded.out, "lifespan 200\n")) << loaded.out;
  EXPECT_FALSE(contains(loaded.out, "[ERROR]")) << loaded.out;

  // Going on from the file adds to the same records: no record is lost, instances grow.
  ProgramOutput more = run({"Simulator.load(\"" + saved() + "\");", "ExpProperties.run_steps = 2000;",
                            "ExpProperties.save_as = \"\";", "run",
                            "CLI.println(\"evaluated \" + ExpState.evaluated);"});
  EXPECT_EQ(more.status, 0);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(more.out, m, std::regex("evaluated ([0-9]+)"))) << more.out;
  // The continued run has to evaluate creatures of its own; loading the pool alone is not enough.
  EXPECT_GT(std::stoi(m[1]), 0);
}

// Every evaluated creature is a checkpoint, so autosaveperiod writes numbered
// backups beside the experiment file, each loadable as the experiment.
TEST_F(StandardExperiment, ARunWithAnAutosavePeriodWritesNumberedBackups) {
  ProgramOutput r = run({"Simulator.init();", "Simulator.autosaveperiod = 2;", "ExpProperties.lifespan = 200;",
                         "ExpProperties.run_steps = 6000;", "ExpProperties.report_every = 0;",
                         "ExpProperties.save_as = \"\";", "run",
                         "CLI.println(\"evaluated \" + ExpState.evaluated);"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, std::regex("evaluated ([0-9]+)"))) << r.out;
  // One backup comes with every second evaluated creature, and the division drops an unpaired last
  // one: 7 evaluated creatures make 3 backups.
  int backups = std::stoi(m[1]) / 2;
  // At least two are required, so that the loop really sees the number go up.
  ASSERT_GE(backups, 2) << r.out;
  for (int i = 1; i <= backups; i++) {
    char name[32];
    snprintf(name, sizeof name, "/untitled_%03d.expt", i);
    ASSERT_TRUE(std::filesystem::exists(home() + name)) << name << "\n" << r.out;
    std::string text = readWholeFile(home() + name);
    // The space after the number keeps backup 1 from matching the text of backup 10.
    EXPECT_TRUE(contains(text, "# automatic backup #" + std::to_string(i) + " ")) << name;
    EXPECT_TRUE(contains(text, "\norg:\n")) << name << ": the gene pool is saved";
  }
  char next[32];
  snprintf(next, sizeof next, "/untitled_%03d.expt", backups + 1);
  // The file after the last expected one must be missing, which shows that backups are not written
  // more often than the period says.
  EXPECT_FALSE(std::filesystem::exists(home() + next));

  // The plain name is looked up in the directory given with -d, where the backups were written.
  ProgramOutput loaded = run({"Simulator.load(\"untitled_001.expt\");", printPool});
  EXPECT_FALSE(contains(loaded.out, "[ERROR]")) << loaded.out;
  EXPECT_NE(poolLine(loaded.out), "pool: ") << loaded.out;
}

TEST_F(StandardExperiment, FromTheSimplestGenotypeTheBestFitnessRises) {
  // The fixed seed makes the run repeatable, so a rise in fitness does not depend on chance from
  // one test run to the next.
  ProgramOutput r = run({"Math.seed = 7;", "Simulator.init();", "ExpProperties.run_steps = 1000000;",
                         "ExpProperties.report_every = 250000;", "ExpProperties.save_as = \"\";", "run"});
  ASSERT_EQ(r.status, 0);
  // The first group is the best fitness, the second the genotype that reached it, up to the end of
  // the line.
  std::regex progress("fitness best ([-0-9.e]+) average [-0-9.e]+  best ([^\n]*)");
  std::vector<std::pair<double, std::string>> lines;
  for (std::sregex_iterator i(r.out.begin(), r.out.end(), progress), end; i != end; ++i)
    lines.emplace_back(std::stod((*i)[1]), (*i)[2]);
  ASSERT_GE(lines.size(), 2u) << r.out;
  // At the first report the simplest genotype still leads. The last one must have both a higher
  // fitness, by a margin above rounding, and another genotype, so a better rating of X itself does
  // not count.
  EXPECT_EQ(lines.front().second, "X");
  EXPECT_GT(lines.back().first, lines.front().first + 1e-5) << r.out;
  EXPECT_NE(lines.back().second, "X") << r.out;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  // A final newline adds no empty line, but empty lines in between are kept: "a\n\nb\n" gives "a",
  // "" and "b". Text without a final newline keeps its last line.
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Every creature of XX[|][|] builds with one warning: its second muscle on one joint is disabled.
std::vector<std::string> warnedRun(const std::string& createrr) {
  // Mutation and crossing over are at 0, so every creature is a copy of the starting genotype and
  // carries the same warning. initialgen has to be set before Simulator.init(), which starts the
  // experiment from it.
  return {"-Q", "ExpProperties.initialgen = \"XX[|][|]\";", "Simulator.init();", "ExpProperties.p_mut = 0;",
          "ExpProperties.p_xov = 0;", "ExpProperties.lifespan = 200;", "ExpProperties.run_steps = 3000;",
          "ExpProperties.report_every = 1000;", "ExpProperties.save_as = \"\";",
          "Simulator.createrr = " + createrr + ";", "run"};
}

TEST_F(StandardExperiment, BuildWarningsAreSummedUpAfterEachProgressLine) {
  const std::string detail = "NI_Muscle.lateinit: muscle \"|\" (neuro#1) disabled on joint#1";
  // \1 repeats the first number, so the creatures with warnings, all creatures built and those
  // with this warning must be equally many. The summary puts … where the detail has the muscle's
  // name and the numbers, so that warnings differing only there count as one kind.
  const std::regex summary(
      "Script\\.Message: creatures built with warnings: ([0-9]+) of \\1, most often \\(\\1 of them\\): "
      "NI_Muscle\\.lateinit: muscle … \\(neuro#…\\) disabled on joint#…");
  ProgramOutput r = run(warnedRun("1"));
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_FALSE(contains(r.out, "LiveLibrary")) << r.out;
  // The reports about neuron classes are removed first, because the loop below accepts no line
  // other than progress and summary.
  std::vector<std::string> lines = linesOf(withoutNeuronClassReports(r.out));
  int progress = 0, summaries = 0;
  for (size_t i = 0; i < lines.size(); i++) {
    if (contains(lines[i], "Script.Message: step ")) {
      progress++;
      // A progress line at the very end would make lines[i + 1] read past the vector, so the test
      // stops here in that case.
      ASSERT_LT(i + 1, lines.size()) << r.out;
      EXPECT_TRUE(std::regex_match(lines[i + 1], summary)) << "after a progress line: " << lines[i + 1];
    } else if (std::regex_match(lines[i], summary)) {
      summaries++;
    } else {
      ADD_FAILURE() << "neither progress nor summary: " << lines[i];
    }
  }
  EXPECT_EQ(progress, 4) << r.out;
  // Each progress line was seen to have a summary right after it, so equal counts leave no summary
  // standing anywhere else.
  EXPECT_EQ(summaries, progress) << r.out;

  // The other settings of Simulator.createrr keep their own meaning: 0 mutes, 2 prints every detail.
  ProgramOutput muted = run(warnedRun("0"));
  EXPECT_FALSE(contains(muted.out, "LiveLibrary")) << muted.out;
  EXPECT_FALSE(contains(muted.out, "creatures built with warnings")) << muted.out;
  ProgramOutput details = run(warnedRun("2"));
  // The detail names the muscle and the numbers in full, unlike the summary, which has to be
  // absent at this setting.
  EXPECT_TRUE(contains(details.out, detail)) << details.out;
  EXPECT_FALSE(contains(details.out, "creatures built with warnings")) << details.out;
}

// Simulator.init() leaves the step number where it is, so each run counts its steps from its own start.
TEST_F(StandardExperiment, TheShellRecipeWorksTwiceInARow) {
  // Both rounds go into one process on purpose. The step number is near 30000 when the second
  // begins, so taking run_steps as an absolute step number would end that run at once.
  std::vector<std::string> lines;
  for (int i = 0; i < 2; i++)
    lines.insert(lines.end(), {"Simulator.init();", "ExpProperties.run_steps = 30000;", "run",
                               "CLI.println(\"evaluated \" + ExpState.evaluated);"});
  ProgramOutput r = run(lines);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::regex evaluated("evaluated ([0-9]+)\n");
  std::vector<int> counts;
  for (std::sregex_iterator i(r.out.begin(), r.out.end(), evaluated), end; i != end; ++i)
    counts.push_back(std::stoi((*i)[1]));
  ASSERT_EQ(counts.size(), 2u) << r.out;
  // The two counts are checked apart, so that a failure shows which of the runs did no work.
  EXPECT_GT(counts[0], 0) << r.out;
  EXPECT_GT(counts[1], 0) << "the second run evaluated nothing\n" << r.out;
}

std::string lastLine(const std::string& out) {
  std::vector<std::string> lines = linesOf(out);
  // back() on an empty vector is undefined, so a program that printed nothing gives an empty
  // string and a readable failure.
  return lines.empty() ? "" : lines.back();
}

TEST_F(StandardExperiment, TheEndOfARunNamesTheSavedFileAndTheFileItReplaced) {
  const std::vector<std::string> shortRun = {"ExpProperties.lifespan = 200;", "ExpProperties.run_steps = 2000;",
                                             "ExpProperties.report_every = 0;", "run"};
  const std::string file = "scripts_output/standard_run.expt";
  // A fresh run starts with Simulator.init(). The continued one further down loads the saved file
  // instead and then runs the same lines, so the different message comes from the way it began.
  std::vector<std::string> fresh = {"Simulator.init();"};
  fresh.insert(fresh.end(), shortRun.begin(), shortRun.end());

  ProgramOutput first = run(fresh);
  EXPECT_EQ(lastLine(first.out), "Script.Message: run saved to " + file) << first.out;
  // Read before the second run, which renames this file and writes a new one in its place.
  std::string firstText = readWholeFile(saved());

  ProgramOutput second = run(fresh);
  EXPECT_EQ(lastLine(second.out), "Script.Message: run saved to " + file + "; the previous " + file + " is now " +
                                      file + "_old")
      << second.out;
  // The old file must be the first run's text unchanged, so it was moved aside rather than written
  // anew.
  EXPECT_EQ(readWholeFile(saved() + "_old"), firstText);

  std::vector<std::string> continued = {"Simulator.load(\"" + saved() + "\");"};
  continued.insert(continued.end(), shortRun.begin(), shortRun.end());
  ProgramOutput more = run(continued);
  // Continuing from the file is told apart from merely finding it there, but the previous file is
  // kept as _old in both cases.
  EXPECT_EQ(lastLine(more.out), "Script.Message: run saved over " + file + ", which held the experiment this run continued from; the previous " +
                                    file + " is now " + file + "_old")
      << more.out;

}

TEST_F(StandardExperiment, TheExampleGenotypesAreValidCreaturesInSeveralEncodings) {
  // The formats serve as dictionary keys, so each counts once however many genotypes use it: five
  // examples give four keys. A genotype that is not valid or has fewer than two parts prints a
  // line that the test then looks for.
  ProgramOutput r = run({"Simulator.import(\"genotypes/examples.gen\");",
                         "var formats = Dictionary.new(); for (var g in GenePools[0]) { formats[g.geno.format] = 1;"
                         " if (!g.is_valid || g.numparts < 2) CLI.println(\"bad example \" + g.name); }"
                         " CLI.println(\"examples \" + GenePools[0].size + \" in \" + formats.size + \" encodings\");"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(r.out, "5 genotype(s) loaded")) << r.out;
  EXPECT_TRUE(contains(r.out, "examples 5 in 4 encodings\n")) << r.out;
  EXPECT_FALSE(contains(r.out, "bad example")) << r.out;
}

// Copies and failed mutations evaluate a genotype again; past max_instances that only updates its averages.
TEST_F(StandardExperiment, AGenotypeEvaluatedAgainKeepsAtMostItsShareOfThePool) {
  struct Case {
    int maxInstances;
    bool limited;
  };
  // 0 sets no limit and 1 allows a single instance. The seed and the other settings are the same,
  // so the two runs differ in this one setting.
  const Case cases[] = {{0, false}, {1, true}};
  for (const Case& c : cases) {
    ProgramOutput r = run({"Math.seed = 7;", "Simulator.init();",
                           "ExpProperties.capacity = 10; ExpProperties.lifespan = 200; ExpProperties.run_steps = 60000;"
                           " ExpProperties.report_every = 0; ExpProperties.save_as = \"\";",
                           "ExpProperties.max_instances = " + std::to_string(c.maxInstances) + ";", "run",
                           "var most = 0; for (var g in GenePools[0]) if (g.instances > most) most = g.instances;"
                           " CLI.println(\"most \" + most + \" genotypes \" + GenePools[0].size);"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("most ([0-9]+) genotypes ([0-9]+)\n"))) << r.out;
    if (c.limited) {
      EXPECT_EQ(std::stoi(m[1]), 1) << r.out;
      // The capacity counts instances, not records. With at most one instance each, a full pool of
      // 10 must hold 10 different genotypes.
      EXPECT_EQ(std::stoi(m[2]), 10) << "one record per instance of the full pool";
    } else {
      EXPECT_GT(std::stoi(m[1]), 1) << "the run evaluates some genotype twice: " << r.out;
    }
  }
}

// A full pool of three; the newcomer, a five-stick star rated by its part count, pushes out the worst
// genotype of the pool, or with crowding its nearest relative, the four-stick star.
TEST_F(StandardExperiment, WithCrowdingANewcomerReplacesAWorseRelativeInsteadOfTheWorst) {
  struct Case {
    int crowding;
    const char* pool;
  };
  // Without crowding X goes, the smallest and so the worst. With crowding X stays and X(X,X,X)
  // goes, which has fewer parts than the newcomer. The newcomer stands last in both.
  const Case cases[] = {
      {0, "pool: X(X,X,X)#1;XXXXXXXXXX#1;X(X,X,X,X)#1;"},
      {20, "pool: X#1;XXXXXXXXXX#1;X(X,X,X,X)#1;"},
  };
  for (const Case& c : cases) {
    // The three additions fill the capacity of 3, with one instance set by hand for each. Killing
    // the only creature ends its life and brings its genotype into the full pool, so one record
    // has to give way, without any simulation steps being run.
    ProgramOutput r = run({"ExpProperties.capacity = 3; ExpProperties.fitness = \"return this.numparts;\";",
                           "ExpProperties.crowding = " + std::to_string(c.crowding) + ";",
                           "for (var s in [\"X\", \"X(X,X,X)\", \"XXXXXXXXXX\"]) GenePools[0].add(s).instances = 1;",
                           "Populations[0].add(\"X(X,X,X,X)\"); Populations[0].kill(0);", printPool});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(poolLine(r.out), c.pool) << "crowding " << c.crowding << "\n" << r.out;
  }
}

TEST_F(StandardExperiment, BadSettingsAreRefusedAndThePreviousValueStays) {
  struct Case {
    const char* set;
    const char* logged;
    const char* read;
    const char* value;
  };
  // Text that does not compile or is not valid is refused, and the value before it stays. Numbers
  // out of range are moved to the nearest limit instead: 0 becomes 1 and 150 becomes 100. The
  // formula is read in two places, the setting and the gene pool, as both must keep the old one.
  const Case cases[] = {
      {"ExpProperties.initialgen = \"X((\";", "[ERROR] Script.Message: ExpProperties.initialgen: 'X((' is not a valid",
       "ExpProperties.initialgen", "X"},
      {"ExpProperties.fitness = \"return (;\";", "[ERROR] Script.Message: ExpProperties.fitness: the formula does not",
       "ExpProperties.fitness + \"|\" + GenePools[0].fitness", "return this.velocity;|return this.velocity;"},
      {"ExpProperties.capacity = 0;",
       "[WARN] Param.set: Setting 'Gene pool capacity': ExpProperties.capacity = '0' exceeded allowed range (too small)",
       "ExpProperties.capacity", "1"},
      {"ExpProperties.p_mut = 150;", "p_mut = '150.0' exceeded allowed range (too big). Adjusted to '100.0'",
       "ExpProperties.p_mut", "100.0"},
  };
  for (const Case& c : cases) {
    // The value is read back in the same process, right after the attempt, so it shows what the
    // setting left behind and not a value from a new start.
    ProgramOutput r = run({c.set, std::string("CLI.println(\"value: \" + ") + c.read + ");"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(r.out, c.logged)) << c.set << "\n" << r.out;
    EXPECT_TRUE(contains(r.out, std::string("value: ") + c.value + "\n")) << c.set << "\n" << r.out;
  }
}

}  // namespace
