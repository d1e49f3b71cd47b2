// tests/foundation/platform/shell_commands_test.cpp - tests of running fixed shell commands and looking commands up on PATH.
#include "foundation/platform/shell_commands.h"

#include "tests/foundation/run_in_child.h"
#include "tests/foundation/temp_dir.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// Checks raw output capture first, then command lookup under a PATH that the fixture controls. The
// fixture links the machine's which into a scratch folder, and its run method forks a child with
// that folder as the whole PATH. Answers cached during a lookup therefore end with the child. Each
// lookup case reports through the exit code, and warnings are read from the child's standard
// error.
TEST(ShellCommands, OutputIsReturnedByteForByte) {
  EXPECT_EQ(getCommandOutput("true"), "");
  EXPECT_EQ(getCommandOutput("printf 'a\\nb\\n\\n'"), "a\nb\n\n");
  EXPECT_EQ(getCommandOutput("printf 'no line end'"), "no line end");
  // Longer than one read chunk.
  EXPECT_EQ(getCommandOutput("printf '%2500s' x").size(), 2500u);
}

TEST(ShellCommands, ExitStatusIsNotLookedAt) {
  EXPECT_EQ(getCommandOutput("echo partial; exit 3"), "partial\n");
}

// PATH for the children below: only a folder holding 'which' and, when asked,
// a fake command, so what is installed on the machine decides nothing.
class CommandLookup : public ::testing::Test {
 protected:
  // This runs in the parent under the normal PATH, since which must be located before a child
  // narrows the PATH down to the scratch folder.
  void SetUp() override {
    std::string which = getCommandOutput("command -v which");
    // Captured output keeps its line end, and a link target with a newline in it would point at
    // nothing.
    while (!which.empty() && which.back() == '\n')
      which.pop_back();
    ASSERT_FALSE(which.empty()) << "'which' is needed by these tests";
    std::filesystem::create_directories(bin);
    ASSERT_EQ(symlink(which.c_str(), (bin + "/which").c_str()), 0);
  }
  void addCommand(const std::string& name) {
    std::string path = tmp.write("bin/" + name, "#!/bin/sh\necho fake\n");
    // The file is written without execute permission, and which reports executable files only.
    chmod(path.c_str(), 0755);
  }
  ChildResult run(const std::function<int()>& body) {
    std::string path = bin;
    return runInChild([&] {
      setenv("PATH", path.c_str(), 1);
      return body();
    }, tmp.path());
  }
  TempDir tmp;
  // Members are initialised in declaration order, so this must stay below tmp, whose path it uses.
  std::string bin = tmp / "bin";
};

TEST_F(CommandLookup, MissingCommandWarnsOnceAndStaysMissing) {
  ChildResult r = run([] {
    bool first = isCommandAvailable("zylo-no-such-command", "Warning: not here.");
    bool second = isCommandAvailable("zylo-no-such-command", "Warning: not here.");
    return (!first && !second) ? 0 : 1;
  });
  EXPECT_EQ(r.exitCode, 0);
  // Two failed lookups leave a single line: the second call still answers false but does not warn
  // again.
  EXPECT_EQ(r.stderrText, "Warning: not here.\n");
}

TEST_F(CommandLookup, PresentCommandIsFoundSilently) {
  addCommand("zylo-fake-tool");
  ChildResult r = run([] { return isCommandAvailable("zylo-fake-tool", "Warning: not here.") ? 0 : 1; });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.stderrText, "");
}

TEST_F(CommandLookup, AnswerIsKeptForTheProcess) {
  addCommand("zylo-fake-tool");
  std::string tool = bin + "/zylo-fake-tool";
  ChildResult r = run([&] {
    bool before = isCommandAvailable("zylo-fake-tool", "gone");
    // With the file gone, a fresh lookup would fail and print the warning. Two true answers and a
    // silent standard error show that the first answer was reused.
    unlink(tool.c_str());
    bool after = isCommandAvailable("zylo-fake-tool", "gone");
    return (before && after) ? 0 : 1;
  });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.stderrText, "");
}

TEST_F(CommandLookup, NameIsOneShellWord) {
  std::string marker = tmp / "marker";
  // The semicolons would split an unquoted name into several commands, and the lone quote would
  // end a single-quoted one early.
  std::string name = "x; touch " + marker + "; echo '";
  ChildResult r = run([&] { return isCommandAvailable(name.c_str(), "missing") ? 1 : 0; });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(marker)) << "the name was run as a command";
}
