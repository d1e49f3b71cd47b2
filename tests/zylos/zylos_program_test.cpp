// tests/zylos/zylos_program_test.cpp - the zylos program run as a user runs it: arguments, standard input, output and exit status.
#include "tests/program_runner.h"
#include "tests/foundation/temp_dir.h"
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Result = ProgramOutput;

// A home, a resources directory and a HOME of the test's own. The resources
// directory starts empty: no zylos.ini, no scripts.
class Zylos : public ::testing::Test {
 protected:
  // Being a member, temp is already built when this body runs, although it is declared at the end
  // of the class. The directory that home() names is not created here, so zylos is given a -d path
  // that the fixture has not made.
  Zylos() {
    std::filesystem::create_directories(resources());
    std::filesystem::create_directories(temp / "user");
  }
  std::string home() const { return temp / "home"; }
  std::string resources() const { return temp / "res"; }
  void writeResource(const std::string& name, const std::string& content) { temp.write("res/" + name, content); }
  // A standard experiment definition that does nothing, so start-up says
  // nothing but the neuron class report (which run drops).
  void writeQuietStandard() { writeResource("scripts/standard.expdef", "expdef:\nname:Quiet\ncode:\n"); }

  // Runs zylos with -d and -D, then the arguments, standard input from input.
  Result run(const std::vector<std::string>& arguments, const std::string& input = "") {
    // The -d and -D options go in front of the test's own arguments, so both directories are set
    // before any later argument is handled. Standard input comes from a file even when input is
    // empty, so a shell that does start reaches end of input instead of waiting for a keyboard.
    ProgramRun r;
    r.argv = {ZYLOS_PATH, "-d" + home(), "-D" + resources()};
    r.argv.insert(r.argv.end(), arguments.begin(), arguments.end());
    r.input = temp.write("stdin.txt", input);
    r.outputDir = temp.path();
    r.home = temp / "user";
    Result result = runProgram(r);
    // Only the standard output is filtered; err and status reach the test as the program left
    // them.
    result.out = withoutNeuronClassReports(result.out);
    return result;
  }
  // Quiet, without an initialization script, stopping after the arguments.
  Result runLines(std::vector<std::string> lines) {
    // The vector is taken by value because it is extended at both ends. With one line "x" the
    // program gets -d... -D... -Q -i x -q. The bare -i names no script, so a test need not write
    // zylos.ini, and the closing -q keeps the shell from starting.
    lines.insert(lines.begin(), {"-Q", "-i"});
    lines.push_back("-q");
    return run(lines);
  }

  // googletest builds a new fixture object for each test, so scripts written by one test are not
  // seen by another. Several runs inside one test do share the directory, and a resource written
  // for the first run is still there for the second.
  TempDir temp;
};

bool endsWith(const std::string& text, const std::string& end) {
  // The size test has to come first. For text "ab" and end "abc" the subtraction 2 - 3 would wrap
  // to a huge position and compare would throw std::out_of_range.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(Zylos, VersionEndsWithTheVersionNumber) {
  // -V is tried alone, after -Q and before it; the last case also has a command behind it that
  // must not run.
  for (auto arguments : {std::vector<std::string>{"-V"}, {"-Q", "-V"}, {"-V", "-Q", "CLI.println(1);"}}) {
    Result r = run(arguments);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(endsWith(r.out, "5.0rc22\n")) << r.out;
    // The first newline must also be the last character, so the output is exactly one line; a "1"
    // printed by the third case would break this. On empty output both sides are npos and would
    // agree, so it is the check above that rules that case out.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
  }
}

TEST_F(Zylos, HelpTextForEveryWayOfAsking) {
  // The text is compared whole, and the defaults it quotes are the directories given by -d and -D.
  // This depends on run placing those two options before the request for help.
  const std::string help =
      "Zylotica command line parameters:\n anystring: pass to the interpreter\n"
      " -dDIRECTORY: change writable working directory (default is '" + home() +
      "', empty -d means current directory)\n"
      " -DDIRECTORY: change resources directory (default is '" + resources() +
      "', empty -D means current directory)\n"
      " -fFILENAME: execute file contents\n"
      " -s: don't use extended shell (disabling history and tab-completion)\n"
      " -c: disable color console\n"
      " -C: disable changing console title\n"
      " -e: no standard error handler (like the server)\n"
      " -n: network server (-N special mode: quit after all clients disconnect)\n"
      " -pNNN: alternative network port NNN (implies -n)\n"
      " -lADDRESS: network server address (default is 127.0.0.1, only this machine; -l0.0.0.0 means every address)\n"
      " -iFILENAME: use alternative initialization file (default is 'zylos.ini' in normal mode, 'net.ini' in "
      "server mode)\n"
      " -V: show version\n"
      " -Q: quiet mode\n"
      " -q: quit\n";
  // "-hx" shows that letters after -h are ignored. The println that follows must leave no trace,
  // and -Q does not silence the help.
  for (const char* ask : {"-h", "-?", "--help", "-hx"}) {
    Result r = run({"-Q", ask, "CLI.println(1);"});
    EXPECT_EQ(r.status, 0) << ask;
    EXPECT_EQ(r.out, help) << ask;
  }
}

TEST_F(Zylos, MissingInitializationScriptEndsWithStatusOne) {
  // Without this definition the start-up would also warn that 'standard' is not found, and the
  // exact comparisons below would fail.
  writeQuietStandard();
  Result r = run({"-Q", "-inothere.ini", "-q"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\"nothere.ini\" not found.\n");
  // The default name is looked up the same way; with -i a later name wins.
  r = run({"-Q", "-q"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "\"zylos.ini\" not found.\n");
  // An empty file is enough to count as found. In the next run xx.ini does not exist, so if the
  // first -i were still honoured the status would be 1.
  writeResource("other.ini", "");
  r = run({"-Q", "-ixx.ini", "-iother.ini", "CLI.println(\"ran\");", "-q"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "ran\n");
}

TEST_F(Zylos, ArgumentsRunAsCommandLines) {
  writeQuietStandard();
  // An eval without return yields an Error object, hence "Error" for the second line. The macro
  // call "m 3 4" becomes CLI.println(3+4) and prints 7. An argument ending in a backslash is
  // joined to the next one, so "CLI.println(1+\" and "2);" print 3. A real newline inside an
  // argument stays part of the string literal.
  Result r = runLines({"CLI.println(Simulator.eval(\"return 2+2;\"));",
                       "var e = Simulator.eval(\"2+2\"); CLI.println(typeof(e));",
                       "CLI.addMacro(\"m\",2,\"CLI.println($1+$2);\",\"adds\");", "m 3 4", "CLI.println(1+\\",
                       "2);", "CLI.println(\"one\nline\");"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "4\nError\n7\n3\none\nline\n");
  EXPECT_EQ(r.err, "");
}

// The caller's variable is never taken for a missing argument; extra ones are dropped.
TEST_F(Zylos, CallsBindTheArgumentsWrittenFromTheLeft) {
  writeQuietStandard();
  // Too few arguments are a compile error, so nothing of the first line runs. Too many are only a
  // warning: String.len("ab", 3) still prints 2, and f(1, 2) binds a to 1 and prints 1.
  Result r = runLines({"var a = \"local\"; CLI.println(String.left(5));", "CLI.println(String.len(\"ab\", 3));",
                       "function f(a) { return a; } CLI.println(f(1, 2));"});
  EXPECT_FALSE(contains(r.out, "local\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "[ERROR] ZyloScriptCompiler.compile: compile error")) << r.out;
  EXPECT_TRUE(contains(r.out, "String.left() takes 2 arguments, 1 given")) << r.out;
  EXPECT_TRUE(contains(r.out, "[WARN] ZyloScriptCompiler.translate: String.len() takes 1 argument, 2 given")) << r.out;
  // The warning for f() stands between the 2 and the 1 because a line is compiled, with its
  // warnings, before it runs.
  EXPECT_TRUE(endsWith(r.out, "\n2\n[WARN] ZyloScriptCompiler.translate: f() takes 1 argument, 2 given: the extra ones "
                              "are dropped (command-line input line 1)\n1\n"))
      << r.out;
}

TEST_F(Zylos, QuitStopsTheArgumentsAndSkipsTheShell) {
  writeQuietStandard();
  // -Q is absent, so start-up text comes before "first" and the output can only be checked by its
  // end. Standard input holds a command that would print "stdin" if the shell were entered.
  Result r = run({"-i", "CLI.println(\"first\");", "-q", "CLI.println(\"never\");"}, "CLI.println(\"stdin\");\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(endsWith(r.out, "first\n")) << r.out;
  EXPECT_FALSE(contains(r.out, "never") || contains(r.out, "stdin") || contains(r.out, "Shell closed.")) << r.out;
}

TEST_F(Zylos, FilesRunLineByLine) {
  writeQuietStandard();
  // In the file, the second line ends in a backslash and is joined with the third to make
  // CLI.println(1+2). The "b" line ends in a backslash too and is followed only by the empty rest
  // of the file.
  writeResource("lines.txt", "CLI.println(\"a\");\nCLI.println(1+\\\n2);\nCLI.println(\"b\");\\\n");
  Result r = runLines({"-flines.txt", "CLI.println(\"c\");", "-fmissing.txt"});
  // The file's last, empty line completes the joined text, so the next argument is not joined.
  EXPECT_EQ(r.out, "a\n3\nb\nc\n[WARN] Zylos.loadSString: Can't open file \"missing.txt\"\n");
}

TEST_F(Zylos, InitializationScriptRunsItsInitFirst) {
  writeQuietStandard();
  // init is called before the arguments run, and the script's other functions stay callable from
  // the command line: twice(21) gives 42.
  writeResource("my.ini", "function init() { CLI.println(\"init\"); }\nfunction twice(x) { return 2*x; }\n");
  writeResource("bad.ini", "function init() {\n  CLI.println(;\n}\n");
  Result r = run({"-Q", "-imy.ini", "CLI.println(twice(21));", "-q"});
  EXPECT_EQ(r.out, "init\n42\n");
  // A broken script is reported with its name and line; the console goes on without it.
  r = run({"-Q", "-ibad.ini", "CLI.println(\"still\");", "-q"});
  // This differs from a script that is not found, which ends the program with status 1. The stray
  // semicolon is on the second line of bad.ini, which is the line the message has to name.
  EXPECT_TRUE(contains(r.out, "compile error in 'bad.ini' near line 2")) << r.out;
  EXPECT_TRUE(contains(r.out, "[WARN] Zylos.init: ")) << r.out;
  EXPECT_TRUE(endsWith(r.out, "still\n")) << r.out;
}

TEST_F(Zylos, WithoutScriptsTheStandardDefinitionIsMissing) {
  // writeQuietStandard is left out on purpose here: the resources directory is empty, so start-up
  // warns and the title falls back to a fixed text.
  Result r = runLines({"CLI.println(Simulator.expdef_title);"});
  EXPECT_TRUE(contains(r.out, "[WARN] Simulator.reloadexpdef: Experiment definition 'standard' not found\n")) << r.out;
  EXPECT_TRUE(endsWith(r.out, "\nNo experiment definition\n")) << r.out;
}

TEST_F(Zylos, ExperimentDefinitionHandlersAndUserCode) {
  writeQuietStandard();
  // The state section adds the field n to ExpState, and onStep counts it up by one per step.
  writeResource("scripts/t.expdef",
                "expdef:\nname:Test\ncode:~\nfunction onStep() { ExpState.n = ExpState.n + 1; }\n~\n\n"
                "state:\nid:n\ntype:d\n");
  // The first step takes n from 0 to 1. The user code then replaces onStep but calls the
  // definition's own handler as super_onStep, so the second step gives 1 + 1 + 10 = 12. Stepping
  // without Simulator.start() works but warns each time.
  Result r = runLines({"Simulator.expdef=\"t\"; CLI.println(Simulator.expdef_title);",
                       "Simulator.step(); CLI.println(ExpState.n);",
                       "Simulator.usercode=\"function onStep() { super_onStep(); ExpState.n = ExpState.n + 10; }\";",
                       "Simulator.step(); CLI.println(ExpState.n);"});
  EXPECT_EQ(r.out,
            "Test\n[WARN] Simulator.doSingleStep: performing step() while not running\n1\n"
            "[WARN] Simulator.doSingleStep: performing step() while not running\n12\n");
}

TEST_F(Zylos, ErrorLevelStopOnlyWhileRunning) {
  // This handler sends a warning on every step, which is what stop_on = 1 reacts to.
  writeResource("scripts/standard.expdef",
                "expdef:\nname:Warns\ncode:~\nfunction onStep() { Simulator.message(\"x\", 1); }\n~\n");
  // The warning in the first step stops the simulation, so running prints 0. The second step is
  // made while stopped: it still counts, giving stepNumber 2, and its warning must not produce a
  // second stop message.
  Result r = runLines({"Simulator.stop_on = 1; Simulator.start(); Simulator.step(); CLI.println(Simulator.running);",
                       "Simulator.step(); CLI.println(\"still \" + Simulator.stepNumber);"});
  const std::string stopping =
      "[ERROR] Simulator.ErrorHandler: Stopping the simulation as requested in the error level settings due to "
      "'[WARN] x'\n";
  size_t first = r.out.find(stopping);
  // An assertion that ends the test, because the next search starts from first + 1, which would
  // wrap to 0 if nothing had been found.
  ASSERT_NE(first, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(stopping, first + 1), std::string::npos) << r.out;
  EXPECT_TRUE(contains(r.out, "\n0\n[WARN] Simulator.doSingleStep: performing step() while not running\n")) << r.out;
  EXPECT_TRUE(endsWith(r.out, "still 2\n")) << r.out;
}

TEST_F(Zylos, PipedStandardInputRunsThePlainShell) {
  writeQuietStandard();
  // Neither -i nor -q is passed in the first runs, so the default script must exist and the shell
  // reads standard input once start-up is done.
  writeResource("zylos.ini", "");
  Result r = run({}, "CLI.println(\"a\");\n");
  EXPECT_EQ(r.status, 0);
  // rfind with position 0 can match only at the start of the text, so a result of 0 means "begins
  // with". The same idiom is used in later tests.
  EXPECT_EQ(r.err.rfind("tcgetattr: ", 0), 0u) << r.err;
  EXPECT_TRUE(contains(r.out, "5.0rc22\nSupported features: ")) << r.out;
  // Input is not echoed: "> a" is the prompt followed by the output of the command, and the second
  // prompt meets the end of input.
  EXPECT_TRUE(endsWith(r.out, "setrawterm() failed - can't use extended shell\n> a\n> Shell closed.\n")) << r.out;

  // With -Q the prompts and "Shell closed." disappear. The backslash joins lines here as it does
  // for arguments, and a last line without a newline is still run.
  r = run({"-Q"}, "CLI.println(\"a\");\nCLI.println(1+\\\n2);\nCLI.println(\"no newline\");");
  EXPECT_EQ(r.out, "setrawterm() failed - can't use extended shell\na\n3\nno newline\n");
  // -s: the plain shell at once; CLI.quit ends it before the end of input.
  r = run({"-s", "-Q"}, "CLI.println(\"b\"); CLI.quit();\nCLI.println(\"never\");\n");
  EXPECT_EQ(r.out, "b\n");
  // With -s the extended shell is not tried, so there is no tcgetattr message either.
  EXPECT_EQ(r.err, "");
}

TEST_F(Zylos, ConsoleObjects) {
  writeQuietStandard();
  Result r = runLines({"Server.simulation = 1; CLI.println(\"\" + Server.simulation + \" \" + CLI.quiet);"});
  EXPECT_EQ(r.out, "1 1\n");
}

TEST_F(Zylos, RowFormatOfGenotypes) {
  writeQuietStandard();
  // A positive width pads and cuts: "name/6,fit/4" gives "Name" padded to 6, a space, then "Fitn",
  // and "name/2" turns "Abc" into "Ab". A negative width does not cut, so "name/-2" keeps "Abc".
  // Preparing from 5, which is not an object, gives an empty row.
  Result r = runLines({
      "RowFormat.clear(); RowFormat.prepare(Genotype.*,\"name/6,fit/4\"); CLI.println(\"[\" + RowFormat.header + \"]\");",
      "var g = Genotype.newFromString(\"X\"); g.name = \"Abc\";"
      "RowFormat.clear(); RowFormat.prepare(g, \"name/2\"); CLI.println(RowFormat.format(g));"
      "RowFormat.clear(); RowFormat.prepare(g, \"name/-2\"); CLI.println(RowFormat.format(g));",
      "RowFormat.clear(); RowFormat.prepare(5, \"name/3\"); CLI.println(\"[\" + RowFormat.format(5) + \"]\");",
      // The widest width there is: clamped once, not padded to 2 GB.
      "var h = Genotype.newFromString(\"X\"); RowFormat.clear(); RowFormat.prepare(h, \"name/-2147483648\");"
      "CLI.println(String.len(RowFormat.format(h)));",
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "[Name   Fitn]\nAb\nAbc\n[]\n"
                   "[WARN] RowFormat.prepare: 1 column width(s) beyond the limit of 10000; clamped\n10000\n");
}

TEST_F(Zylos, ClassBrowserTextsArePlainWithoutATerminal) {
  writeQuietStandard();
  // The output goes to a file here, so the texts must be the same with and without -c.
  for (auto colour : {std::vector<std::string>{}, {"-c"}}) {
    std::vector<std::string> lines = colour;
    lines.push_back("CLI.println(ClassBrowser.search(\"wrldsiz\")); CLI.println(ClassBrowser.getText(0));");
    lines.push_back("ClassBrowser.search(\"Creature.\"); CLI.println([ClassBrowser.getType(-1), "
                    "ClassBrowser.getText(ClassBrowser.resultCount), ClassBrowser.getLabel(99999)]);");
    Result r = runLines(lines);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("1\nfloat World.wrldsiz: 10 .. 10000, default=20.0\n\n\u25BA Size \u25C4\nSide length", 0), 0u)
        << r.out;
    // Indexes outside the results, below and above, give 0 for the type and "?" for the texts
    // rather than an error.
    EXPECT_TRUE(endsWith(r.out, "\n[0,?,?]\n")) << r.out;
    // '\033' is the escape character that begins terminal colour codes.
    EXPECT_EQ(r.out.find('\033'), std::string::npos) << r.out;
  }
}

TEST_F(Zylos, NoStdoutLoggerWithE) {
  // No standard definition is written, so start-up has a warning to give; that it does not appear
  // shows that -e leaves out the handler that prints it.
  Result r = run({"-e", "-Q", "-i", "CLI.println(\"quiet\");", "-q"});
  EXPECT_EQ(r.out, "quiet\n");
}

TEST_F(Zylos, WorldGroundFromTheCommandLine) {
  writeQuietStandard();
  // "m 2 2 555" announces 2 by 2 items but supplies three, so it is refused with an error, while
  // World.wrldmap still reads back the text that was set. On the flat world a ray from [5,5,10]
  // straight down hits [5,5,0] at distance 10; straight up it hits nothing and gives null.
  Result r = runLines({"CLI.println(World.wrldbnd);",
                       "World.wrldtyp=1; World.wrldmap=\"m*2+1 1 1 6\"; CLI.println(WorldMap.getHeight(10,10));",
                       "CLI.println(WorldMap.xsize);", "World.wrldmap=\"m 2 2 555\"; CLI.println(World.wrldmap);",
                       "World.wrldtyp=0; CLI.println(WorldMap.intersect([5,5,10],[0,0,-1]));",
                       "CLI.println(WorldMap.intersect([5,5,10],[0,0,1]));"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "0\n3.0\n5\n[ERROR] BlockSurface.setMap: Not enough items\nm 2 2 555\n[5.0,5.0,0.0,10.0]\nnull\n");
}

TEST_F(Zylos, CreaturesInPopulations) {
  writeQuietStandard();
  // Two creatures are added, c0 and c1, which is why get(5) reports the range 0..1. After kill,
  // the script still holds c and p, but reading them gives an error and null. Both errors come
  // before "[null,null]" because the array's elements are evaluated before println is called.
  Result r = runLines({
      "CLI.println(Populations[0].name);",
      "var c=Populations[0].add(\"//0\\np:\\n\");"
      "CLI.println([c.numparts, c.getMechPart(0).m==1, c.getPart(-1), c.uid]);",
      "CLI.println(Populations[0].add(\"//0\\np:\\n\").uid);",
      "Populations.deleteGroup(0);",
      "Populations[0][0].checkCollisions(0,2);",
      "Populations[0].get(5);",
      "Populations[0][0].num=500; CLI.println(Simulator.last_creature_num);",
      "var c=Populations[0][0]; var p=c.getMechPart(0); Populations[0].kill(c); CLI.println([c.uid, p.x]);",
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Live creatures\n[1,1,null,c0]\nc1\n[WARN] LiveLibrary.p_remgroup: The last group may not be removed\n"
            "[ERROR] Creature.checkCollisions: Accuracy=2 not implemented\n"
            "[ERROR] Population.get: Invalid index 5 (allowed range is 0..1)\n500\n"
            "[ERROR] Creature.uid: The Creature object was deleted\n"
            "[ERROR] MechPart.x: The MechPart object was deleted\n[null,null]\n");
}

TEST_F(Zylos, CreationFailuresAndStrictChecking) {
  writeQuietStandard();
  // The first genotype cannot be built at all. The second would be built with a warning, but
  // creatwarnfail=1 turns that into a failure, so add returns null. The final size of 0 confirms
  // that neither was added.
  Result r = runLines({
      "Populations[0].add(\"//0\\nbad\");",
      "Simulator.creatwarnfail=1; CLI.println(Populations[0].add(\"//0\\np:fr=9\\n\"));",
      "CLI.println(Populations[0].size);",
  });
  EXPECT_TRUE(contains(r.out, "[WARN] LiveLibrary.createFromGeno: Creature '")) << r.out;
  EXPECT_TRUE(contains(r.out, "' cannot be built\n")) << r.out;
  EXPECT_TRUE(contains(r.out, "[WARN] LiveLibrary.create: 1 warning(s) while creating '")) << r.out;
  EXPECT_TRUE(contains(r.out, "' not built because of warnings and you requested strict checking (creatwarnfail=1)\n"
                              "null\n0\n"))
      << r.out;
}

// Warnings of a Model's build pass through the filter of repeats and the VM's
// logger to the console: the first of each kind whole, the repeats as one count.
TEST_F(Zylos, ModelWarningsReachTheConsoleOnceWithTheirSource) {
  writeQuietStandard();
  std::string tenParts = "//0\\np:dn=7";
  // The loop adds nine more parts, each with the same density of 7 and a joint to the part before
  // it, so ten equal warnings arise: one shown whole and nine counted. The doubled backslashes
  // leave \n for the script's own string parser.
  for (int i = 1; i < 10; i++)
    tenParts += "\\np:" + std::to_string(i) + ",dn=7\\nj:" + std::to_string(i - 1) + "," + std::to_string(i);
  const std::string range = "[WARN] Param.set: Setting 'density': p.dn = '7.0' exceeded allowed range (too big)";
  const struct {
    std::string genotype, warning, summary;
  } cases[] = {
      {"//0\\np:dn=7", range, ""},
      {tenParts, range, "[WARN] Param.set: 9 more warnings like the one above"},
      {"X[N,5:1]", "[WARN] GenoConvF1.addInput: illegal neuron connection 0 <- 5 (ignored)", ""},
  };
  // The lines are matched by their beginnings, since what follows the expected text varies with
  // the genotype.
  for (const auto& c : cases) {
    Result r = runLines({"-c", "Model.newFromString(\"" + c.genotype + "\");", "CLI.println(\"done\");"});
    std::vector<std::string> warnings;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);)
      if (contains(line, "[WARN]")) warnings.push_back(line);
    // This must end the test on failure, because warnings[0] and warnings[1] are read below.
    ASSERT_EQ(warnings.size(), c.summary.empty() ? 1u : 2u) << c.genotype << "\n" << r.out;
    EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << r.out;
    if (!c.summary.empty()) {
      EXPECT_EQ(warnings[1].rfind(c.summary, 0), 0u) << r.out;
    }
    EXPECT_FALSE(contains(r.out, "[ERROR]")) << r.out;
    EXPECT_TRUE(endsWith(r.out, "done\n")) << r.out;
  }
}

}  // namespace

namespace {

TEST_F(Zylos, StoredStepEventsReachTheConsoleAsBlocks) {
  writeQuietStandard();
  // With type=1 the events are kept until asked for: count prints 2 first, and sendall then writes
  // one block per step. The space after "event e0" stands before the name, which is empty here. A
  // receiver can be fetched by its id "e0" or by index, and an index past the end gives null.
  Result r = runLines({"var e=EventReceiver.add(SimulatorEvents.simstep); e.type=1; Simulator.start(); "
                       "Simulator.step(); Simulator.step(); CLI.println(e.count); e.sendall(); "
                       "CLI.println([EventReceiver.get(\"e0\")==e, EventReceiver.get(0)==e, EventReceiver.get(5)]);"});
  EXPECT_EQ(r.out,
            "2\nevent e0 \nfile\nSimStep:\nticks:0\n\neof\nevent e0 \nfile\nSimStep:\nticks:1\n\neof\n[1,1,null]\n");
}

TEST_F(Zylos, MessageEventsCannotEndTheirBlock) {
  writeQuietStandard();
  // The message has a line "eof" of its own, which would look like the end of the block. -e keeps
  // ordinary log lines out, so the output can be checked from its first character.
  Result r = run({"-Q", "-e", "-i", "var m=EventReceiver.add(SimulatorEvents.msg); m.name=\"log\"; "
                  "Simulator.print(\"hi\\neof\\nthere\");", "-q"});
  EXPECT_EQ(r.out.rfind("event e0 log\nfile\nMsg:\n", 0), 0u) << r.out;
  EXPECT_TRUE(contains(r.out, "\n\\eof\n")) << r.out;
  // The five characters of "\neof\n" must occur first at the very end of the output, so the
  // message's own eof line has to arrive with its backslash.
  EXPECT_EQ(r.out.find("\neof\n"), r.out.size() - 5) << r.out;
}

TEST_F(Zylos, EventValuesAfterRemovalReadNull) {
  writeQuietStandard();
  Result r = run({"-Q", "-i", "var e=EventReceiver.add(SimulatorEvents.simstep); e.remove(); "
                  "CLI.println([EventReceiver.count, e.count]);", "-q"});
  EXPECT_TRUE(contains(r.out, "[0,null]")) << r.out;
  EXPECT_TRUE(contains(r.out, "The Event object was deleted")) << r.out;
}

// Counts newlines, so a last line without one is not included.
size_t lineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// A loop refused past the Vector limits (a set far past the end meets the
// same growth check as an add to a full vector, without filling 2^25 slots).
TEST_F(Zylos, RefusedGrowthInALoopPrintsAFewLines) {
  writeQuietStandard();
  // Index 40000000 would need 40000001 slots, more than 2^25 = 33554432, so each pass is refused.
  // The machine gives up at 1000 errors, long before the million passes, and the repeats are
  // folded into counts. The next command line must still run.
  Result r = runLines({"var v = Vector.new(); var i; for (i = 0; i < 1000000; i++) v.set(40000000, i);",
                       "CLI.println(\"next\");"});
  EXPECT_LT(lineCount(r.out), 100u) << r.out.substr(0, 2000);
  EXPECT_TRUE(contains(r.out, "[ERROR] VectorObject.set: Vector size 40000001 exceeds")) << r.out.substr(0, 2000);
  EXPECT_TRUE(contains(r.out, "more times)")) << r.out.substr(0, 2000);
  EXPECT_TRUE(contains(r.out, "[ERROR] VM.step: Too many errors: 1000")) << r.out.substr(0, 2000);
  EXPECT_TRUE(endsWith(r.out, "next\n")) << r.out.substr(0, 2000);
}

// One refused call per command line: each run stays far below the error
// bound, so the console itself folds the repeats, and what scripts print in
// between keeps its place. A run of repeats longer than the console's window
// shows a count per window, so the counts of each run are summed.
TEST_F(Zylos, RepeatedErrorsOfSeparateRunsFoldInOrder) {
  writeQuietStandard();
  // The runs hold 1500, 3 and 2 refused calls, so the expected repeats are 1499, 2 and 1. Between
  // them come three different ways of printing: Simulator.print, CLI.println and File.stdout.
  std::vector<std::string> lines(1500, "Vector.new().set(40000000, 0);");
  lines.push_back("Simulator.print(\"print\");");
  lines.insert(lines.end(), 3, "Vector.new().set(40000000, 0);");
  lines.push_back("CLI.println(\"cli\");");
  lines.insert(lines.end(), 2, "Vector.new().set(40000000, 0);");
  lines.push_back("File.stdout.writeString(\"file\\n\");");
  Result r = runLines(lines);
  // Each run as "<first error> +<repeats counted>", then what was printed after it.
  std::vector<std::string> runs;
  const std::regex count(R"(\(the message above came (\d+) more times?\))");
  std::istringstream in(r.out);
  int counted = 0;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    // A count line only adds to the total and is not kept, so several counts for one run merge
    // into one number.
    if (std::regex_search(line, m, count)) {
      counted += std::stoi(m[1]);
      continue;
    }
    // A run gets its total when the next ordinary line arrives, so each run of errors needs
    // something printed after it; the last one relies on the "file" line.
    if (!runs.empty() && contains(runs.back(), "[ERROR]")) runs.back() += " +" + std::to_string(counted);
    counted = 0;
    runs.push_back(contains(line, "[ERROR] VectorObject.set") ? "[ERROR]" : line);
  }
  const std::vector<std::string> expected = {"[ERROR] +1499", "Script.Message: print", "[ERROR] +2", "cli",
                                             "[ERROR] +1", "file"};
  EXPECT_EQ(runs, expected) << r.out;
}

// Runs zylos in a detached tmux pane and returns the pane's title after the arguments ran.
class ZylosInTmux : public Zylos {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp also keeps the test body from running, so paneTitle is not called
    // without tmux.
    if (system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  }
  std::string paneTitle(const std::vector<std::string>& arguments) {
    // A socket inside the temporary directory, no configuration file and an unset TMUX keep this
    // server apart from any tmux session the tests are run in.
    std::string socket = temp / "tmux.sock";
    std::string tmux = "env -u TMUX tmux -f /dev/null -S '" + socket + "' ";
    std::string command = std::string(ZYLOS_PATH) + " -Q -i -d" + home() + " -D" + resources();
    // Arguments are wrapped in single quotes for sh, so they must not contain a single quote
    // themselves.
    for (const std::string& a : arguments) command += " '" + a + "'";
    // After zylos ends, the pane signals "ran" and then waits for "finish". This keeps the pane
    // alive while its title is read; otherwise the session would close with the script.
    command += " -q; " + tmux + "wait-for -S ran; " + tmux + "wait-for finish";
    std::string script = temp.write("pane.sh", command + "\n");
    EXPECT_EQ(system((tmux + "new-session -d -s zylos -x 120 -y 20 'sh " + script + "'").c_str()), 0);
    // The time limit keeps a hanging program from blocking the whole test run.
    EXPECT_EQ(system(("timeout 30 " + tmux + "wait-for ran").c_str()), 0) << "zylos did not finish in the pane";
    std::string titleFile = temp / "title.txt";
    system((tmux + "display-message -p -t zylos '#{pane_title}' > '" + titleFile + "'").c_str());
    system((tmux + "wait-for -S finish; " + tmux + "kill-server 2>/dev/null").c_str());
    std::string title = readWholeFile(titleFile);
    // Just the newline added by display-message is removed, since the expected titles end in a
    // space that counts.
    if (!title.empty() && title.back() == '\n') title.pop_back();
    return title;
  }
};

TEST_F(ZylosInTmux, PaneTitleShowsTheStoppedMaster) {
  writeQuietStandard();
  EXPECT_EQ(paneTitle({"Simulator.start();", "Simulator.stop();"}), "Zylotica    \u25EF ");
}

TEST_F(ZylosInTmux, ServerTitleNamesThePort) {
  writeQuietStandard();
  // -q: the arguments run, the server loop does not.
  EXPECT_EQ(paneTitle({"-N", "-p19009", "Simulator.start();", "Simulator.stop();"}), "Zylotica server:19009    \u25EF ");
}

TEST_F(ZylosInTmux, NoTitleWithC) {
  writeQuietStandard();
  // The title is then whatever the terminal had set, so the test checks only that the program's
  // name is not in it.
  std::string title = paneTitle({"-C", "Simulator.start();", "Simulator.stop();"});
  EXPECT_EQ(title.find("Zylotica"), std::string::npos) << title;
}

}  // namespace

namespace {

TEST_F(Zylos, SlaveMessagesShowOnceTheMasterSteps) {
  // The handler acts only in the simulator whose identity is 0, which is the slave; the master's
  // own step prints nothing.
  writeResource("scripts/standard.expdef",
                "expdef:\nname:Slaves\ncode:~\nfunction onStep() { if (Simulator.identity == 0) { "
                "Simulator.print(\"x\"); Simulator.stop(); } }\n~\n\n");
  // The slave stops itself after its first step; the bounded loop waits for that.
  Result r = runLines({"Simulator.slaves.size=1; Simulator.slaves.get(0).start(); var n=0; "
                       "while (Simulator.slaves.running > 0 && n < 100000000) n++; CLI.println(\"stopped\");",
                       "CLI.println(\"before\");", "Simulator.start(); Simulator.step(); Simulator.stop();"});
  // The slave's own start-up report waits for the master's step too.
  EXPECT_EQ(r.out, "stopped\nbefore\n#0/Simulator.loadexpdefneurons: Expdef Neuro classes: (std) \n"
                   "#0/Script.Message: x\n");
}

// glibc sizes new thread stacks from the stack limit: one this large cannot be mapped.
TEST_F(Zylos, FailedThreadCreationIsReportedAndStopsCleanly) {
#ifdef __SANITIZE_THREAD__
  GTEST_SKIP() << "ThreadSanitizer cannot start a program under this stack limit";
#endif
  writeQuietStandard();
  ProgramRun r;
  // This builds its own command because run would put zylos first. The word after the script
  // becomes $0 and the rest "$@"; exec then replaces the shell, so the status is that of zylos.
  // ulimit -s counts in kilobytes, which makes this about 4 TB.
  r.argv = {"/bin/sh", "-c", "ulimit -s 4000000000 && exec \"$0\" \"$@\"", ZYLOS_PATH, "-d" + home(),
            "-D" + resources(), "-Q", "-i",
            "Simulator.slaves.size=1; Simulator.slaves.get(0).start(); Simulator.slaves.get(0).stop(); "
            "Simulator.slaves.size=0; CLI.println(\"done\");",
            "-q"};
  r.outputDir = temp.path();
  r.home = temp / "user";
  // The output is not filtered here, so it may hold the neuron class report and is checked by
  // parts.
  Result result = runProgram(r);
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(contains(result.out, "[CRITICAL] SimCoop.simulationStarted: pthread_create failed")) << result.out;
  // Stopping the slave and removing it after the failed start must both return, or "done" would
  // not be printed.
  EXPECT_TRUE(endsWith(result.out, "done\n")) << result.out;
}

}  // namespace
