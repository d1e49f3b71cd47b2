// tests/foundation/run_in_child.h - runs a piece of a test in a forked child process.
//
// For code that keeps per-process state (answers cached for the whole run) or
// writes to standard error: every child starts from the parent's state and
// its changes die with it.
#pragma once

#include "tests/foundation/temp_dir.h"
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct ChildResult {
  int exitCode = -1;        // body's result, or -1 when the child did not exit normally
  std::string stderrText;   // everything the child wrote to standard error
};

// The body's return value becomes the child's exit code (0..255).
inline ChildResult runInChild(const std::function<int()>& body, const std::string& scratchDir) {
  ChildResult result;
  std::string errPath = scratchDir + "/child-stderr.txt";
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid < 0)
    return result;
  if (pid == 0) {
    int fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
      _exit(254);
    dup2(fd, 2);
    close(fd);
    int code = body();
    fflush(stdout);
    fflush(stderr);
    _exit(code);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
    result.exitCode = WEXITSTATUS(status);
  result.stderrText = readFile(errPath);
  return result;
}
