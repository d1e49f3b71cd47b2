// tests/foundation/platform/platform_test.cpp - floating-point traps, terminal detection and machine queries.
#include "foundation/platform/platform.h"

#include "tests/foundation/temp_dir.h"
#include "tests/foundation/run_in_child.h"

#include <cfenv>
#include <cmath>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

#include <pty.h>

namespace {
// Volatile makes the compiler load the divisor at run time. A constant 1.0 / 0.0 could be folded
// and would then never reach the floating-point unit.
volatile double zero = 0.0;
}  // namespace

TEST(Platform, DivideByZeroTrapCanBeSwitchedOff) {
  ASSERT_TRUE(fegetexcept() & FE_DIVBYZERO) << "tests run with the trap on";
  disableFPExceptions();
  EXPECT_FALSE(fegetexcept() & FE_DIVBYZERO);
  // With the trap masked, the division yields infinity and sets a sticky status flag, which the
  // next check reads.
  EXPECT_TRUE(std::isinf(1.0 / zero));
  EXPECT_TRUE(fetestexcept(FE_DIVBYZERO));
  // The flag from the division above is still set here. It has to be cleared when the trap is
  // unmasked, because on x86 a leftover flag can make a later x87 instruction trap.
  enableFPExceptions();
  EXPECT_TRUE(fegetexcept() & FE_DIVBYZERO);
  EXPECT_FALSE(fetestexcept(FE_DIVBYZERO)) << "the pending flag is cleared";
  EXPECT_FALSE(fegetexcept() & (FE_INVALID | FE_OVERFLOW)) << "only division by zero traps";
}

// Killed by SIGFPE; under the sanitizers, reported and exited instead.
TEST(PlatformDeathTest, DivisionByZeroTraps) {
  // If no trap fires, the child leaves with code 0, which does not count as a death and fails the
  // test. The empty pattern accepts whatever is printed.
  EXPECT_DEATH(
      {
        enableFPExceptions();
        volatile double r = 1.0 / zero;
        (void)r;
        _exit(0);
      },
      "");
}

// isTerminal asks once per process, so each case runs in a fresh child.
TEST(Platform, ConsoleTitleOnlyGoesToATerminal) {
  TempDir tmp;
  std::string outPath = tmp / "out.txt";
  ChildResult redirected = runInChild(
      [&] {
        int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Standard output is now a plain file, so the title call must write nothing into it.
        dup2(fd, 1);
        close(fd);
        setConsoleTitle("zylos");
        return isTerminal() ? 1 : 0;
      },
      tmp.path());
  EXPECT_EQ(redirected.exitCode, 0);
  EXPECT_EQ(readFile(outPath), "");

  int master = -1, slave = -1;
  // A pseudo-terminal lets the test play both sides: the child writes to the slave as its
  // terminal, and the parent reads those bytes from the master.
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  ChildResult terminal = runInChild(
      [&] {
        dup2(slave, 1);
        setConsoleTitle("zylos");
        return isTerminal() ? 0 : 1;
      },
      tmp.path());
  // Once the child has gone and this end is closed, a read with nothing buffered fails instead of
  // blocking. The n > 0 test below turns that into an empty text.
  close(slave);
  EXPECT_EQ(terminal.exitCode, 0);
  char seen[64] = {};
  ssize_t n = read(master, seen, sizeof seen - 1);
  close(master);
  EXPECT_EQ(std::string(seen, n > 0 ? size_t(n) : 0), "\033]0;zylos\a");
}

TEST(Platform, ChangeAndReadCurrentDirectory) {
  TempDir tmp;
  // The current directory belongs to the whole process, so it is saved here and restored before
  // the temporary folder is removed.
  std::string before = getCurrentDirectory();
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(changeDirectory(tmp.path().c_str()));
  EXPECT_EQ(getCurrentDirectory(), tmp.path());
  EXPECT_FALSE(changeDirectory((tmp / "missing").c_str()));
  EXPECT_EQ(getCurrentDirectory(), tmp.path()) << "a failed change keeps the directory";
  EXPECT_TRUE(changeDirectory(before.c_str()));
}

TEST(Platform, ProcessorCountIsAtLeastOne) {
  EXPECT_GE(getProcessorCount(), 1);
}
