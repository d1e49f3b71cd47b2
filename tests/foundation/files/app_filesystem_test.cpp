// tests/foundation/files/app_filesystem_test.cpp - tests of the application directories and the file-system chain installed over them.
#include "foundation/files/app_filesystem.h"

// Before virt_file.h: its fflush(VirtFILE*) makes gtest's fflush(NULL) ambiguous.
#include <gtest/gtest.h>

#include "foundation/files/app_directories.h"
#include "foundation/log/log.h"
#include "foundation/files/path_utils.h"
#include "foundation/platform/process_paths.h"
#include "foundation/platform/shell_commands.h"
#include "foundation/files/string_file.h"
#include "foundation/files/string_file_system.h"
#include "foundation/files/virt_file.h"
#include "tests/foundation/run_in_child.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/files/read_back.h"
#include "tests/foundation/scoped_environment_variable.h"
#include "tests/foundation/temp_dir.h"
#include "tests/test_support.h"

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// HOME is a temporary folder and whatever file system was installed comes back afterwards.
class AppDirs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(res);
  }
  void TearDown() override {
    VirtFILE::selectFileSystem(savedFs);
  }
  void parse(AppFilesystem& app, std::vector<std::string> args) {
    args.insert(args.begin(), "zylos");
    parseAppOptions(app, args);
  }
  std::string readAll(const char* name) { return readAndClose(Vfopen(name, "r")); }
  TempDir tmp;
  std::string home = tmp / "home";
  std::string res = tmp / "res";
  VirtFileSystem* savedFs = VirtFILE::vfs;
  ScopedEnvironmentVariable userHome{"HOME", tmp / "userhome"};
};

TEST_F(AppDirs, HomeCopyWinsWithWarning) {
  tmp.write("home/a.txt", "home copy");
  tmp.write("res/a.txt", "resource copy");
  AppFilesystem app;
  parse(app, {"-d" + home, "-D" + res});
  LogCapture log;
  app.setup();
  EXPECT_EQ(readAll("a.txt"), "home copy");
  EXPECT_EQ(log.text(), "[WARN] SplitFileSystem.Vfopen: 'a.txt' exists in multiple locations: '" +
                            home + "' and '" + res + "'");
}

TEST_F(AppDirs, SameHomeAndResourcesNeverWarn) {
  tmp.write("home/a.txt", "home copy");
  AppFilesystem app;
  parse(app, {"-d" + home, "-D" + home});
  LogCapture log;
  app.setup();
  EXPECT_EQ(readAll("a.txt"), "home copy");
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST_F(AppDirs, RelativeDirectoriesStartFromTheStartDirectory) {
  AppFilesystem app;
  parse(app, {"-dsome/home", "-Dres", "-x", "other"});
  EXPECT_EQ(app.getHomeDir(), getStartDirectory() + "/some/home");
  EXPECT_EQ(app.getResourcesDir(), getStartDirectory() + "/res");
  parse(app, {"-d", "-D"});
  EXPECT_EQ(app.getHomeDir(), "") << "empty -d: the current directory at the time of use";
  EXPECT_EQ(app.getResourcesDir(), "");
}

// A program's own default choice stands where no option speaks, and survives a restore.
TEST_F(AppDirs, TheProgramsDefaultChoiceIsUsedUnlessAnOptionNamesADirectory) {
  AppFilesystem app;
  app.setDefaultChoice([](std::string& home, std::string& resources) {
    home = "/chosen/home";
    resources = "chosen/res";
  });
  EXPECT_EQ(app.getHomeDir(), "/chosen/home");
  EXPECT_EQ(app.getResourcesDir(), getStartDirectory() + "/chosen/res") << "relative: from the start directory";
  app.restore();
  parse(app, {"-d" + home});
  EXPECT_EQ(app.getHomeDir(), home);
  EXPECT_EQ(app.getResourcesDir(), getStartDirectory() + "/chosen/res");
}

TEST_F(AppDirs, HelpTextShowsTheDirectoriesInForce) {
  AppFilesystem app;
  parse(app, {"-d/h/1", "-D/r/2"});
  EXPECT_EQ(app.getOptionsHelp(),
            " -dDIRECTORY: change writable working directory (default is '/h/1', empty -d means current directory)\n"
            " -DDIRECTORY: change resources directory (default is '/r/2', empty -D means current directory)\n");
}

TEST_F(AppDirs, MissingResourcesAreCriticalButTheProgramGoesOn) {
  AppFilesystem app;
  const std::string missing = home + "/missing";
  parse(app, {"-d" + home + "/new/deeper", "-D" + missing});
  LogCapture log;
  app.setup();
  ASSERT_EQ(log.entries().size(), 1u) << log.text();
  EXPECT_EQ(log.text(), "[CRITICAL] AppFilesystem.setup: Resources directory not found: '" + missing + "'");
  EXPECT_TRUE(std::filesystem::is_directory(home + "/new/deeper")) << "home is created";
  VirtFILE* f = Vfopen("written.txt", "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_TRUE(std::filesystem::exists(home + "/new/deeper/written.txt"));
}

TEST_F(AppDirs, HomeThatCannotBeCreatedIsCritical) {
  std::string blocker = tmp.write("plainfile", "");
  AppFilesystem app;
  parse(app, {"-d" + blocker + "/home", "-D" + res});
  LogCapture log;
  app.setup();
  EXPECT_TRUE(log.has("AppFilesystem", "setup", LOG_CRITICAL,
                      ("Home directory could not be created: '" + blocker + "/home'").c_str()))
      << log.text();
}

TEST_F(AppDirs, ChainServesStringsAndWritesHome) {
  AppFilesystem app;
  parse(app, {"-d" + home, "-D" + res});
  app.setup();
  EXPECT_EQ(readAll("string://abc"), "abc");
  // Writing such a name is no text: it goes down the chain to the home folder.
  std::filesystem::create_directories(home + "/string:");
  VirtFILE* f = Vfopen("string://abc", "w");
  ASSERT_NE(f, nullptr);
  fclose(f);
  EXPECT_TRUE(std::filesystem::exists(home + "/string:/abc"));
  EXPECT_TRUE(isStringFileName("string://x"));
  EXPECT_FALSE(isStringFileName("strings://x"));
}

TEST_F(AppDirs, DashIsStandardInputAndStaysOpen) {
  AppFilesystem app;
  parse(app, {"-d" + home, "-D" + res});
  app.setup();
  std::string input = tmp.write("input.txt", "line one\nline two\n");
  ChildResult r = runInChild([&] {
    if (!freopen(input.c_str(), "r", stdin))
      return 10;
    VirtFILE* in = Vfopen("-", "r");
    if (!in)
      return 11;
    char line[100];
    if (!in->Vgets(line, sizeof line) || std::string(line) != "line one\n")
      return 12;
    fclose(in);
    // Closing the file left stdin open: the next line is still there.
    char rest[100];
    if (!fgets(rest, sizeof rest, stdin) || std::string(rest) != "line two\n")
      return 13;
    VirtFILE* out = Vfopen("-", "w");
    if (!out)
      return 14;
    fclose(out);
    return fputs("", stdout) >= 0 && fcntl(1, F_GETFD) != -1 ? 0 : 15;
  }, tmp.path());
  EXPECT_EQ(r.exitCode, 0);
}

TEST_F(AppDirs, RestorePutsBackThePreviousFileSystem) {
  VirtFileSystem* before = VirtFILE::vfs;
  {
    AppFilesystem app;
    parse(app, {"-d" + home, "-D" + res});
    app.setup();
    app.setup();  // a second setup builds on the same base, not on itself
    tmp.write("res/r.txt", "res");
    EXPECT_EQ(readAll("r.txt"), "res");
    EXPECT_NE(VirtFILE::vfs, before);
  }
  EXPECT_EQ(VirtFILE::vfs, before) << "nothing left pointing into the destroyed object";
}

// The Documents folder is asked once per process, so each case runs in a
// fresh copy of this program (a "threadsafe" death test re-executes it).
// PATH holds only 'which' and, when wanted, a fake xdg-user-dir.
static int documentsDefaults(bool withXdg) {
  TempDir tmp;
  std::string bin = tmp / "bin";
  std::filesystem::create_directories(bin);
  std::string which = getCommandOutput("command -v which");
  while (!which.empty() && which.back() == '\n')
    which.pop_back();
  if (which.empty() || symlink(which.c_str(), (bin + "/which").c_str()) != 0)
    return 20;
  if (withXdg) {
    std::string fake = tmp.write("bin/xdg-user-dir", "#!/bin/sh\necho '" + tmp.path() + "/Docs//'\necho\n");
    chmod(fake.c_str(), 0755);
  }
  setenv("PATH", bin.c_str(), 1);
  setenv("HOME", (tmp / "userhome").c_str(), 1);
  std::string docs = withXdg ? tmp / "Docs" : tmp / "userhome";
  AppFilesystem first;
  std::string help = first.getOptionsHelp();
  if (help.find("(default is '" + docs + "/Zylotica/data'") == std::string::npos ||
      help.find("(default is '/usr/share/Zylotica/data'") == std::string::npos)
    return 21;
  AppFilesystem second;
  second.getOptionsHelp();
  if (getDocumentsPath("x") != docs + "/Zylotica/x" || getSystemResourcePath("y") != "/usr/share/Zylotica/y")
    return 22;
  return 0;
}

TEST(AppDirsDeathTest, WithoutXdgUserDirHomeIsUsedAndTheWarningComesOnce) {
  ASSERT_FALSE(std::filesystem::exists(getDirectory(getExecutablePath()) + "/data"))
      << "a data folder beside the test program decides the defaults";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exit(documentsDefaults(false)), ::testing::ExitedWithCode(0),
              "^Warning: xdg-user-dir not installed, using your Home instead of Documents folder\\.\n$");
}

TEST(AppDirsDeathTest, XdgUserDirGivesTheDocumentsFolder) {
  ASSERT_FALSE(std::filesystem::exists(getDirectory(getExecutablePath()) + "/data"));
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exit(documentsDefaults(true)), ::testing::ExitedWithCode(0), "^$");
}

// Serves "a.txt" and "only-built-in.txt" itself, the rest goes on down the chain.
class TwoBuiltInFiles final : public ChainFileSystem {
 public:
  VirtFILE* Vfopen(const char* path, const char* mode) override {
    std::string name = path;
    if (name.size() >= 5 && (name.substr(name.size() - 5) == "a.txt" || name.find("only-built-in") != std::string::npos))
      return new StringFILE(text);
    return ChainFileSystem::Vfopen(path, mode);
  }
  std::string text = "built in";
};

TEST_F(AppDirs, BuiltInFilesSitBetweenStringFilesAndTheDirectories) {
  tmp.write("res/a.txt", "resource copy");
  tmp.write("res/b.txt", "resource b");
  TwoBuiltInFiles builtIn;
  {
    AppFilesystem app;
    app.useBuiltInFiles(&builtIn);
    parse(app, {"-d" + home, "-D" + res});
    app.setup();
    EXPECT_EQ(readAll("string://abc"), "abc");
    EXPECT_EQ(readAll("a.txt"), "built in") << "built-in files shadow the directories";
    EXPECT_EQ(readAll("b.txt"), "resource b");
    EXPECT_EQ(readAll("-"), "<none>") << "no standard streams in this form";
  }
  EXPECT_NE(VirtFILE::vfs, static_cast<VirtFileSystem*>(&builtIn));
}
