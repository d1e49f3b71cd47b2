// tests/desktop/windows/vivarion_test.cpp - Vivarion run with command lines and -q, checked by its output and exit status.
#include "tests/foundation/scoped_environment_variable.h"
#include "tests/foundation/temp_dir.h"
#include "tests/program_runner.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

namespace {

// The program in a fresh folder with home and resources given by -d and -D.
ProgramOutput runVivarion(const TempDir& dir, std::vector<std::string> args) {
  const std::string home = dir.path() + "/home", res = dir.path() + "/res";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(res);
  ProgramRun run;
  run.argv = {VIVARION_PATH, "-d" + home, "-D" + res};
  run.argv.insert(run.argv.end(), args.begin(), args.end());
  run.outputDir = dir.path();
  run.home = dir.path() + "/user";
  run.workingDir = dir.path();
  // Under the sanitizers the GL and audio drivers' buffers count as leaked at exit.
  ScopedEnvironmentVariable noLeaks("ASAN_OPTIONS", "detect_leaks=0");
  return runProgram(run);
}

TEST(Vivarion, StartsAsTheWindowsEditionRunsItsArgumentsAndEndsAtQuit) {
  TempDir dir;
  std::ofstream(dir.path() + "/lines.zs") << "Simulator.print(\"from the file\");";
  const ProgramOutput out = runVivarion(
      dir, {"-b10", "-m7", "-P96.7", "-font=DejaVu Sans", "-f25", "Simulator.print(\"first\");",
            "-f" + dir.path() + "/lines.zs", "-q", "Simulator.print(\"after quit\");"});
  EXPECT_EQ(out.status, 0) << out.out << out.err;
  EXPECT_EQ(out.err.find("Can't use"), std::string::npos) << "Mesa passes both extension checks: " << out.err;
  EXPECT_EQ(out.err.find("Performance warning"), std::string::npos) << out.err;
  const size_t start = out.out.find("AppStateChange. STARTING"), platform = out.out.find(".   W,1.1rc,");
  EXPECT_NE(start, std::string::npos) << out.out;
  EXPECT_NE(platform, std::string::npos) << "the Windows edition's letter\n" << out.out;
  const size_t first = out.out.find("Script.Message: first"), file = out.out.find("Script.Message: from the file");
  ASSERT_NE(first, std::string::npos) << out.out;
  ASSERT_NE(file, std::string::npos) << out.out;
  EXPECT_LT(first, file);
  EXPECT_EQ(out.out.find("after quit"), std::string::npos) << "-q ends the program";
}

// Without -d and -D, and no data beside the program: home goes to the user's Documents.
// The program linked into a folder of its own: the build's copy has its data folder beside it.
TEST(Vivarion, WithoutDirectoryOptionsHomeIsTheUsersDocumentsFolder) {
  TempDir dir;
  const std::string exe = dir.path() + "/exe/Vivarion";
  std::filesystem::create_directories(dir.path() + "/exe");
  std::error_code linked;
  std::filesystem::create_hard_link(VIVARION_PATH, exe, linked);
  if (linked) std::filesystem::copy_file(VIVARION_PATH, exe);
  ProgramRun run;
  run.argv = {exe, "-q"};
  run.outputDir = dir.path();
  run.home = dir.path() + "/user";
  run.workingDir = dir.path();
  ScopedEnvironmentVariable noLeaks("ASAN_OPTIONS", "detect_leaks=0");
  ScopedEnvironmentVariable xdg("XDG_CONFIG_HOME", dir.path() + "/no-config");
  const ProgramOutput out = runProgram(run);
  EXPECT_EQ(out.status, 0) << out.out << out.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/user/Zylotica/data")) << out.out;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/\\user")) << "no folder named with backslashes";
}

// The program linked into a folder of its own, with a "data" folder beside it holding VN.ini.
TEST(Vivarion, DataBesideTheProgramIsHomeAndResourcesUnlessItIsReadOnly) {
  TempDir dir;
  const std::string exe = dir.path() + "/exe/Vivarion";
  std::filesystem::create_directories(dir.path() + "/exe/data");
  std::error_code linked;
  std::filesystem::create_hard_link(VIVARION_PATH, exe, linked);
  if (linked) std::filesystem::copy_file(VIVARION_PATH, exe);
  std::ofstream(dir.path() + "/exe/data/VN.ini")
      << "function init() { CLI.addMacro(\"hello\", 0, \"Simulator.print(\\\"hi from data\\\");\", \"\"); }\n";
  struct Case {
    const char* note;
    bool readOnly;
  };
  for (const Case c : {Case{"writable: portable", false}, Case{"read-only: home in Documents", true}}) {
    // The probe's name taken by a folder: data is read-only, even for root.
    if (c.readOnly) std::filesystem::create_directories(dir.path() + "/exe/data/test_file.write");
    ProgramRun run;
    run.argv = {exe, "hello", "-q"};
    run.outputDir = dir.path();
    run.home = dir.path() + "/user";
    run.workingDir = dir.path();
    ScopedEnvironmentVariable noLeaks("ASAN_OPTIONS", "detect_leaks=0");
    ScopedEnvironmentVariable xdg("XDG_CONFIG_HOME", dir.path() + "/no-config");
    const ProgramOutput out = runProgram(run);
    EXPECT_EQ(out.status, 0) << c.note << out.out << out.err;
    EXPECT_NE(out.out.find("Script.Message: hi from data"), std::string::npos) << c.note << "\n" << out.out;
    EXPECT_EQ(std::filesystem::exists(dir.path() + "/user/Zylotica/data"), c.readOnly) << c.note;
  }
}

}  // namespace
