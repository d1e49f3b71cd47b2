// tests/zylos/zylos_startup_test.cpp - what zylos start-up sets up, as the program shows it: log lines, number and text conversions, the home and resources directories.
#include "tests/program_runner.h"
#include "tests/foundation/temp_dir.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Output = ProgramOutput;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
  return n;
}

// A temporary folder with home "h", resources "r" (holding a quiet standard
// experiment definition) and HOME "user". The program runs in that folder
// with standard input empty and standard output a file, not a terminal.
class ZylosFoundation : public ::testing::Test {
 protected:
  ZylosFoundation() {
    temp.write("r/scripts/standard.expdef", "expdef:\nname:Quiet\ncode:\n");
    std::filesystem::create_directories(temp / "h");
    std::filesystem::create_directories(temp / "user");
  }

  // Runs the program with exactly these arguments; PATH is replaced when path is given.
  Output run(const std::vector<std::string>& arguments, const std::string& path = "",
             const std::string& program = ZYLOS_PATH) {
    ProgramRun r;
    r.argv = {program};
    r.argv.insert(r.argv.end(), arguments.begin(), arguments.end());
    r.outputDir = temp.path();
    r.home = temp / "user";
    r.workingDir = temp.path();
    r.path = path;
    Output output = runProgram(r);
    if (!keepNeuronClassReports) output.out = withoutNeuronClassReports(output.out);
    return output;
  }
  bool keepNeuronClassReports = false;

  // Quiet, with absolute -d and -D, no initialization script, the lines, then quit.
  Output runLines(std::vector<std::string> lines) {
    lines.insert(lines.begin(), {"-d" + temp / "h", "-D" + temp / "r", "-Q", "-i"});
    lines.push_back("-q");
    return run(lines);
  }

  // A folder for PATH holding only 'which' (and, when given, a fake xdg-user-dir printing documents).
  std::string pathWithout(const std::string& documents = "") {
    std::string bin = temp / "bin";
    std::filesystem::create_directories(bin);
    std::filesystem::create_symlink(whichProgram(), bin + "/which");
    if (!documents.empty())
      chmod(temp.write("bin/xdg-user-dir", "#!/bin/sh\necho '" + documents + "/'\n").c_str(), 0755);
    return bin;
  }

  // A copy of the program without the writable data folder that lies beside the built one,
  // so its default folders come from the Documents folder.
  std::string programWithoutData() {
    std::string copy = temp / "alone/zylos";
    std::filesystem::create_directories(temp / "alone");
    std::filesystem::copy_file(ZYLOS_PATH, copy);
    return copy;
  }

  static std::string whichProgram() {
    for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"})
      if (access((std::string(dir) + "/which").c_str(), X_OK) == 0) return std::string(dir) + "/which";
    return "/usr/bin/which";
  }

  TempDir temp;
};

TEST_F(ZylosFoundation, StartUpReportsTheNeuronClasses) {
  keepNeuronClassReports = true;
  Output r = runLines({"CLI.println(\"ran\");"});
  EXPECT_EQ(r.out,
            "Simulator.loadexpdefneurons: Expdef Neuro classes: (std) \n"
            "ran\n");
}

TEST_F(ZylosFoundation, LogLinesHaveTheirLevelPrefixAndNoEscapes) {
  Output r = runLines({"for (var level = -2; level <= 4; level++) Simulator.message(\"t\", level);",
                       "Simulator.message(\"a\\nb\\r\\nc\", 1);"});
  EXPECT_EQ(r.out,
            "[DEBUG] Script.Message: t\n[DEBUG] Script.Message: t\nScript.Message: t\n[WARN] Script.Message: t\n"
            "[ERROR] Script.Message: t\n[CRITICAL] Script.Message: t\n[CRITICAL] Script.Message: t\n"
            "[WARN] Script.Message: a\n[WARN] Script.Message: ...b\n[WARN] Script.Message: ...c\n");
  EXPECT_FALSE(contains(r.out, "\033")) << "neither colours nor a console title on a file";
}

TEST_F(ZylosFoundation, TheEnergyParticlesSettingsAreAScriptObject) {
  Output r = runLines({"CLI.println(EnergyParticles.enpa_lifespan_max);",
                       "EnergyParticles.enpa_total_limit=5; CLI.println(EnergyParticles.enpa_total_limit);"});
  EXPECT_EQ(r.out,
            "30\n[WARN] Param.set: Setting 'Total particle limit': EnergyParticles.enpa_total_limit = '5' exceeded "
            "allowed range (too small). Adjusted to '10'.\n10\n");
}

TEST_F(ZylosFoundation, FloatingPointTextsReadBackAsFloatingPoint) {
  const struct { const char* expression; const char* printed; } cases[] = {
      {"1.0", "1.0"},         {"0.5", "0.5"},   {"1e20", "1e+20"},        {"1e17", "100000000000000000.0"},
      {"1.5e-5", "1.5e-5"},   {"-0.0", "-0.0"}, {"Math.exp(1000)", "Inf.0"}, {"-Math.exp(1000)", "-Inf.0"},
      {"0.3", "0.3"},         {"0.1 + 0.2", "0.30000000000000004"},
  };
  std::vector<std::string> lines;
  std::string expected;
  for (const auto& c : cases) {
    lines.push_back(std::string("CLI.println(") + c.expression + ");");
    expected += std::string(c.printed) + "\n";
  }
  EXPECT_EQ(runLines(lines).out, expected);
}

TEST_F(ZylosFoundation, UrlAndEofTexts) {
  Output r = runLines({"CLI.println(String.urlEncode(\"a b~\") + \" \" + String.urlDecode(\"%41%7e\"));",
                       "var t = \"x\\neof\\n\\\\eof\\nthereof\"; CLI.println(String.unquoteEof(String.quoteEof(t)) == t);",
                       "CLI.println(String.quoteEof(\"eof\\n\\\\eof\"));",
                       "CLI.println(String.unquoteEof(\"\\\\eof\\neof\\n\\\\eof\"));"});
  EXPECT_EQ(r.out,
            "a%20b~ A~\n1\n\\eof\n\\\\eof\n"
            "[WARN] String.unquoteEof: Unexpected bare \"eof\" line\neof\neof\n\\eof\n");
}

TEST_F(ZylosFoundation, HomeCopyWinsOverResourcesWithAWarning) {
  temp.write("h/a.txt", "home\n");
  temp.write("r/a.txt", "resources\n");
  temp.write("r/b.txt", "only resources\n");
  // Relative folders are made absolute from the directory the program started in.
  Output r = run({"-dh", "-Dr", "-Q", "-i", "CLI.println(File.open(\"a.txt\").readLine());",
                  "CLI.println(File.open(\"" + temp / "r/a.txt" + "\").readLine());",
                  "CLI.println(File.open(\"b.txt\").readLine());",
                  "CLI.println(File.open(\"string://abc\").readLine());", "-q"});
  EXPECT_EQ(r.out, "[WARN] SplitFileSystem.Vfopen: 'a.txt' exists in multiple locations: '" + temp / "h" + "' and '" +
                       temp / "r" + "'\nhome\nresources\nonly resources\nabc\n");
  // One folder for both: one reader, no warning.
  r = run({"-dr", "-Dr", "-Q", "-i", "CLI.println(File.open(\"a.txt\").readLine());", "-q"});
  EXPECT_EQ(r.out, "resources\n");
}

TEST_F(ZylosFoundation, ExperimentDefinitionsAreListedFromBothFolders) {
  for (const char* name : {"b.expdef", "a.expdef", ".hidden.expdef", "x.txt", ".expdef"})
    temp.write(std::string("r/scripts/") + name, "");
  temp.write("h/scripts/c.expdef", "");
  Output r = runLines({"CLI.println(Interface.makeFrom(Simulator.*).getType(\"expdef\"));"});
  EXPECT_EQ(r.out, "s 0 ~a~b~c~standard\n");
}

TEST_F(ZylosFoundation, MissingResourcesAreCriticalAndTheProgramGoesOn) {
  const std::string missing = temp / "missing";
  Output r = run({"-d" + temp / "h", "-D" + missing, "-Q", "-i", "CLI.println(\"goes on\");", "-q"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("[CRITICAL] AppFilesystem.setup: Resources directory not found: '" + missing + "'\n", 0), 0u)
      << r.out;
  EXPECT_TRUE(contains(r.out, "\ngoes on\n")) << r.out;
}

TEST_F(ZylosFoundation, WithoutXdgUserDirTheHomeFolderIsUsedWithOneWarning) {
  Output r = run({"-Q", "-h"}, pathWithout(), programWithoutData());
  EXPECT_EQ(r.err, "Warning: xdg-user-dir not installed, using your Home instead of Documents folder.\n");
  EXPECT_TRUE(contains(r.out, "(default is '" + temp / "user" + "/Zylotica/data', empty -d")) << r.out;
  EXPECT_EQ(occurrences(r.out, "/usr/share/Zylotica/data"), 1u) << r.out;
}

TEST_F(ZylosFoundation, XdgUserDirGivesTheDocumentsFolder) {
  Output r = run({"-Q", "-h"}, pathWithout(temp / "Docs"), programWithoutData());
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(contains(r.out, "(default is '" + temp / "Docs" + "/Zylotica/data', empty -d")) << r.out;
}

}  // namespace

namespace {

// The exporter, the global selection and the creatures camera are script objects of the program.
TEST_F(ZylosFoundation, ExportsScenesIntoTheCurrentDirectory) {
  // An empty -d makes the current directory the writable one, where relative names go.
  Output r = run({"-d", "-D" + temp / "r", "-Q", "-i",
                  "POVExport.povex_enable(); Simulator.start(); Simulator.step(); Simulator.step(); "
                  "Simulator.step(); CLI.println(POVExport.povex_currframe); CLI.println(POVExport.povex_lastfile);",
                  "CLI.println(CreatureSelection.count); CLI.println(CreatureSelection.get(-1));",
                  "CLI.println(TrackingCam.cam_world); CLI.println(TrackingCam.cam_distrac);", "-q"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "3\n./scene_0002.pov\n0\nnull\n0\n1\n");
  for (const char* name : {"world.inc", "scene_0000.pov", "scene_0001.pov", "scene_0002.pov"})
    EXPECT_TRUE(std::filesystem::exists(temp / name)) << name;
}

}  // namespace
