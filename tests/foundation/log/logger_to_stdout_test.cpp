// tests/foundation/log/logger_to_stdout_test.cpp - console lines, plain and coloured, and VirtFILE targets.
#include "foundation/log/logger_to_stdout.h"

#include "foundation/log/log.h"
#include "foundation/files/stdio_file.h"
#include "foundation/files/string_file.h"
#include "tests/foundation/temp_dir.h"
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Points standard output (descriptor 1) at a file until finish(); stdout is then not a terminal.
class StdoutRedirect {
 public:
  explicit StdoutRedirect(const std::string& path) : path(path) {
    // Text already buffered belongs to the old target and has to leave before descriptor 1
    // changes.
    fflush(stdout);
    // Keeps a second descriptor on the real output, which is the way back in finish().
    saved = dup(1);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 1);
    // Descriptor 1 now holds the file open by itself.
    close(fd);
  }
  ~StdoutRedirect() { finish(); }
  std::string finish() {
    // The value -1 marks the output as restored. A test calls finish() and the destructor calls it
    // again, and the second call must not restore twice.
    if (saved >= 0) {
      // Flushed while descriptor 1 is still the file. Later, the buffered lines would go to the
      // real output and be missing from the result.
      fflush(stdout);
      dup2(saved, 1);
      close(saved);
      saved = -1;
    }
    return readFile(path);
  }

 private:
  std::string path;
  int saved = -1;
};

class LoggerToStdoutTest : public ::testing::Test {
 protected:
  // The flag is global, so it is reset for the tests that follow, also after a failed check.
  void TearDown() override { colorConsole = 0; }
  // Logs with a fresh stdout logger (built with the colour flag given) and returns what it printed.
  std::string printed(int color, int level, const char* text) {
    // Has to come before the logger is built, because the logger reads the flag in its
    // constructor.
    colorConsole = color;
    LoggerToStdout logger(LOGGER_ENABLE);
    StdoutRedirect redirect(tmp / "stdout.txt");
    logMessage("Obj", "m", level, text);
    // The file is read while the logger still exists, so a count held for repeats would not be in
    // it. One message leaves none.
    return redirect.finish();
  }
  TempDir tmp;
};

}  // namespace

TEST_F(LoggerToStdoutTest, PlainLinesCarryTheLevelPrefix) {
  const struct {
    int level;
    const char* line;
  } cases[] = {
      {LOG_WARN, "[WARN] Obj.m: t\n"},     {LOG_ERROR, "[ERROR] Obj.m: t\n"},
      {LOG_CRITICAL, "[CRITICAL] Obj.m: t\n"}, {LOG_DEBUG, "[DEBUG] Obj.m: t\n"},
      {LOG_INFO, "Obj.m: t\n"},            {-3, "[DEBUG] Obj.m: t\n"},
      {8, "[CRITICAL] Obj.m: t\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(printed(0, c.level, "t"), c.line) << c.level;
}

TEST_F(LoggerToStdoutTest, MultiLineWarningPrintsOneLineEach) {
  // The split lines each carry the full prefix and names, and the later ones are marked with dots.
  EXPECT_EQ(printed(0, LOG_WARN, "a\nb\r\nc"), "[WARN] Obj.m: a\n[WARN] Obj.m: ...b\n[WARN] Obj.m: ...c\n");
}

TEST_F(LoggerToStdoutTest, ColourSetComesFromTheFlagAtConstruction) {
  EXPECT_EQ(printed(1, LOG_WARN, "t"), "[\033[33mWARN\033[0m] \033[1mObj.m: t\033[0m\n");
  EXPECT_EQ(printed(1, LOG_ERROR, "t"), "[\033[1;31mERROR\033[0m] \033[1mObj.m: t\033[0m\n");
  EXPECT_EQ(printed(1, 5, "t"), "[\033[1;31mCRITICAL\033[0m] \033[1mObj.m: t\033[0m\n");
  EXPECT_EQ(printed(1, -2, "t"), "[\033[2mDEBUG\033[0m] \033[2mObj.m: t\033[0m\n");
  // Information has no opening sequence but still ends with the reset.
  EXPECT_EQ(printed(1, LOG_INFO, "t"), "Obj.m: t\033[0m\n");

  colorConsole = 1;
  LoggerToStdout logger(LOGGER_ENABLE);
  colorConsole = 0;  // too late: the logger chose when it was built
  StdoutRedirect redirect(tmp / "stdout.txt");
  logMessage("Obj", "m", LOG_WARN, "t");
  EXPECT_EQ(redirect.finish(), "[\033[33mWARN\033[0m] \033[1mObj.m: t\033[0m\n");
}

TEST_F(LoggerToStdoutTest, VirtFileTargetIsAlwaysPlain) {
  colorConsole = 1;
  std::string out;
  StringFILE file(out);
  LoggerToStdout logger(LOGGER_ENABLE, &file);
  StdoutRedirect redirect(tmp / "stdout.txt");
  logMessage("Obj", "m", LOG_ERROR, "t\nu");
  // With a file as its target the logger leaves standard output alone, and the colour flag has no
  // effect.
  EXPECT_EQ(redirect.finish(), "");
  EXPECT_EQ(out, "[ERROR] Obj.m: t\n[ERROR] Obj.m: ...u\n");
}

TEST_F(LoggerToStdoutTest, RepeatedErrorsPrintOnceWithACount) {
  std::string out;
  StringFILE file(out);
  {
    LoggerToStdout logger(LOGGER_ENABLE, &file);
    // One line is shown and 9999 are held. The first information line brings out the count, and
    // the two equal information lines are both printed.
    for (int i = 0; i < 10000; i++) logMessage("Obj", "m", LOG_ERROR, "full");
    for (int i = 0; i < 2; i++) logMessage("Obj", "m", LOG_INFO, "said");
    // The same error as before, but its run has ended, so it is printed in full as a new one.
    logMessage("Obj", "m", LOG_ERROR, "full");
  }
  EXPECT_EQ(out,
            "[ERROR] Obj.m: full\n[ERROR] Obj.m: (the message above came 9999 more times)\n"
            "Obj.m: said\nObj.m: said\n[ERROR] Obj.m: full\n");
}

TEST_F(LoggerToStdoutTest, TheCountOfAHeldRunIsPrintedAtTheEnd) {
  std::string out;
  StringFILE file(out);
  {
    // The block ends the logger's life before the check. Its destructor writes the held count, so
    // the file and the string must outlive it.
    LoggerToStdout logger(LOGGER_ENABLE, &file);
    for (int i = 0; i < 3; i++) logMessage("Obj", "m", LOG_WARN, "w");
  }
  EXPECT_EQ(out, "[WARN] Obj.m: w\n[WARN] Obj.m: (the message above came 2 more times)\n");
}

// What is written to the console outside the log (a script's File.stdout or
// CLI lines) comes after the count of the repeats before it, and ends their run.
TEST_F(LoggerToStdoutTest, OutputOutsideTheLogKeepsItsPlace) {
  StdoutRedirect redirect(tmp / "stdout.txt");
  {
    LoggerToStdout logger(LOGGER_ENABLE);
    StdioFILEDontClose console(stdout);
    for (int i = 0; i < 3; i++) logMessage("Obj", "m", LOG_ERROR, "full");
    // Writing through the wrapper first brings out the count of 2 and ends the run, so the equal
    // error after it appears in full.
    console.printf("%s\n", "printed");
    logMessage("Obj", "m", LOG_ERROR, "full");
    logMessage("Obj", "m", LOG_ERROR, "full");
    console.Vputs("again\n");
    // A direct printf() goes past the wrapper, so the held count would come out after it without
    // this call.
    logFlush();
    printf("direct\n");
  }
  EXPECT_EQ(redirect.finish(),
            "[ERROR] Obj.m: full\n[ERROR] Obj.m: (the message above came 2 more times)\nprinted\n"
            "[ERROR] Obj.m: full\n[ERROR] Obj.m: (the message above came 1 more time)\nagain\ndirect\n");
}

// The logger's own lines on a standard stream do not end the run they start.
TEST_F(LoggerToStdoutTest, RepeatsFoldAlsoOnAStandardStreamFile) {
  // Declared outside the block, so that what the logger writes in its destructor still goes to the
  // file.
  StdoutRedirect redirect(tmp / "stdout.txt");
  {
    StdioFILEDontClose console(stdout);
    LoggerToStdout logger(LOGGER_ENABLE, &console);
    // The logger writes through the same kind of wrapper that ends a run. If its own lines counted
    // as outside output, all 100 would be printed.
    for (int i = 0; i < 100; i++) logMessage("Obj", "m", LOG_WARN, "w");
  }
  EXPECT_EQ(redirect.finish(), "[WARN] Obj.m: w\n[WARN] Obj.m: (the message above came 99 more times)\n");
}
