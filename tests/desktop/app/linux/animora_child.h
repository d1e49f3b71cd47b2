// tests/desktop/app/linux/animora_child.h - starts the program as a child left running, for tests that act on it while it runs.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

// args[0] is the program; standard output goes to outPath, standard input and
// error to /dev/null; workingDir, when given, is its current directory. The
// caller waits for the child (or kills it by its id).
inline pid_t startAnimoraChild(std::vector<std::string> args, const std::string& outPath,
                               const std::string& workingDir = "") {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(fd, 1);
    dup2(null, 2);
    if (!workingDir.empty() && chdir(workingDir.c_str()) != 0) _exit(126);
    // Under the sanitizers the GL driver's buffers count as leaked at exit.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}
