// tests/cli/line_editor_terminal_test.cpp - the zylos line editor on a real terminal: keys sent and the screen read through tmux.
#include "tests/foundation/temp_dir.h"
#include <chrono>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The output of a command, or of nothing when it cannot run.
std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

// One tmux server of the test's own (its own socket, no configuration) with
// one pane running zylos in an empty working directory, with its own home and
// resources outside that directory; after zylos the pane shows its exit
// status and the terminal settings (stty -a) and then waits.
class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (commandOutput("command -v tmux").empty())
      GTEST_SKIP() << "tmux is not installed (tools/setup.sh installs it)";
    temp.write("res/scripts/standard.expdef", "expdef:\nname:Quiet\ncode:\n");
    std::filesystem::create_directories(temp / "work");
    std::filesystem::create_directories(temp / "home");
  }
  void TearDown() override {
    if (started)
      tmux("kill-server");
  }

  // Inside the pane the shell ignores SIGINT, so an interrupt reaches only
  // zylos and the commands after it still run.
  void start(const std::string& options) {
    std::string script = temp.write("run.sh", "trap '' INT\n'" + std::string(ZYLOS_PATH) + "' '-d" + temp / "home" +
                                                  "' '-D" + temp / "res" + "' " + options +
                                                  "\necho \"STATUS=$?\"\nstty -a\necho RUN-ENDED\nexec cat\n");
    tmux("-f /dev/null new-session -d -x 200 -y 50 -c '" + temp / "work" + "' \"sh '" + script + "'\"");
    started = true;
  }
  std::string tmux(const std::string& arguments) {
    // A server of its own even when the tests run inside a tmux session.
    return commandOutput("env -u TMUX tmux -S '" + temp / "tmux.sock" + "' " + arguments + " 2>&1");
  }
  void keys(const std::string& names) { tmux("send-keys " + names); }
  // tmux reads a trailing ";" as the end of its command unless escaped.
  void type(const std::string& text) {
    std::string escaped = !text.empty() && text.back() == ';' ? text.substr(0, text.size() - 1) + "\\;" : text;
    tmux("send-keys -l '" + escaped + "'");
  }
  std::string screen() { return tmux("capture-pane -p -J"); }
  int cursorColumn() { return std::stoi("0" + tmux("display-message -p '#{cursor_x}'")); }

  // Polls the screen until the condition holds (true) or a generous time has passed (false).
  bool waitFor(const std::function<bool(const std::string&)>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (condition(screen()))
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  bool waitForText(const std::string& text) {
    return waitFor([&](const std::string& s) { return s.find(text) != std::string::npos; });
  }
  // The last line that is not empty.
  static std::string lastLine(const std::string& s) {
    std::vector<std::string> lines;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);)
      if (line.find_first_not_of(' ') != std::string::npos)
        lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    return lines.empty() ? "" : lines.back();
  }
  bool waitForLastLine(const std::string& line) {
    return waitFor([&](const std::string& s) { return lastLine(s) == line; });
  }
  // After the run: canonical input and echo are on again.
  void expectTerminalRestored() {
    ASSERT_TRUE(waitForText("RUN-ENDED")) << screen();
    std::string s = screen();
    EXPECT_TRUE(std::regex_search(s, std::regex("(^|\\s)icanon(\\s|$)"))) << s;
    EXPECT_TRUE(std::regex_search(s, std::regex("(^|\\s)echo(\\s|$)"))) << s;
  }
  void startEditor() {
    start("-Q -i");
    ASSERT_TRUE(waitForText("[extended shell activated - cursor editing, history, tab-completion]")) << screen();
    ASSERT_TRUE(waitForLastLine(">")) << screen();
  }

  TempDir temp;
  bool started = false;
};

TEST_F(Terminal, TabCompletesCodeNamesCyclingWithTheCursorAfterTheCommonPart) {
  startEditor();
  type("Simu");
  keys("Tab");
  ASSERT_TRUE(waitForLastLine("> Simulator")) << screen();
  EXPECT_EQ(cursorColumn(), 11);
  keys("Tab");
  ASSERT_TRUE(waitForLastLine("> SimulatorEvents")) << screen();
  EXPECT_EQ(cursorColumn(), 11);
  keys("Tab");
  ASSERT_TRUE(waitForLastLine("> Simulator")) << screen();
  EXPECT_EQ(cursorColumn(), 11);
  keys("BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace BSpace");
  ASSERT_TRUE(waitForLastLine(">")) << screen();
  // GenePool and GenePools: the cursor stays after the common part.
  type("GeneP");
  keys("Tab");
  ASSERT_TRUE(waitForLastLine("> GenePool")) << screen();
  EXPECT_EQ(cursorColumn(), 10);
  keys("Tab");
  ASSERT_TRUE(waitForLastLine("> GenePools")) << screen();
  EXPECT_EQ(cursorColumn(), 10);
  keys("Tab");
  ASSERT_TRUE(waitForLastLine("> GenePool")) << screen();
  EXPECT_EQ(cursorColumn(), 10);
  type("s.");
  keys("Tab");
  ASSERT_TRUE(waitFor([](const std::string& s) { return lastLine(s).rfind("> GenePools.", 0) == 0; })) << screen();
  keys("C-d");
  expectTerminalRestored();
}

TEST_F(Terminal, HistoryKeepsARepeatedLineOnce) {
  startEditor();
  for (const char* line : {"CLI.println(\"a\");", "CLI.println(\"a\");", "CLI.println(\"b\");"}) {
    type(line);
    keys("Enter");
  }
  ASSERT_TRUE(waitFor([](const std::string& s) { return s.find("a\n> CLI.println(\"a\");\na\n> CLI.println(\"b\");\nb\n>") != std::string::npos; }))
      << screen();
  const char* walk[] = {"> CLI.println(\"b\");", "> CLI.println(\"a\");", ">", "> CLI.println(\"b\");"};
  for (const char* expected : walk) {
    keys("Up");
    ASSERT_TRUE(waitForLastLine(expected)) << screen();
  }
  keys("Down");
  ASSERT_TRUE(waitForLastLine(">")) << screen();
  keys("Down");
  ASSERT_TRUE(waitForLastLine("> CLI.println(\"a\");")) << screen();
  keys("Enter");
  ASSERT_TRUE(waitForLastLine(">")) << screen();
  keys("C-d");
  expectTerminalRestored();
}

TEST_F(Terminal, ControlDEndsTheShellWithoutRunningTheText) {
  startEditor();
  type("CLI.println(\"never\");");
  ASSERT_TRUE(waitForLastLine("> CLI.println(\"never\");")) << screen();
  keys("C-d");
  ASSERT_TRUE(waitForText("STATUS=0")) << screen();
  std::string s = screen();
  EXPECT_NE(s.find("> CLI.println(\"never\");EOF\nSTATUS=0"), std::string::npos) << s;
  EXPECT_EQ(s.find("never\"\nnever"), std::string::npos) << s;
  expectTerminalRestored();
}

TEST_F(Terminal, PlainShellWithS) {
  start("-Q -i -s");
  type("CLI.println(6*7);");
  keys("Enter");
  ASSERT_TRUE(waitForText("42")) << screen();
  EXPECT_EQ(screen().find("extended shell"), std::string::npos);
  keys("C-d");
  ASSERT_TRUE(waitForText("STATUS=0")) << screen();
  expectTerminalRestored();
}

TEST_F(Terminal, AnInterruptThatEndsTheProgramRestoresTheTerminal) {
  startEditor();
  type("half a line");
  ASSERT_TRUE(waitForLastLine("> half a line")) << screen();
  keys("C-c");
  ASSERT_TRUE(waitForText("STATUS=130")) << screen();
  expectTerminalRestored();
}

}  // namespace
