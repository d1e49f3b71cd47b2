// tests/program_runner.h - runs a program as a user would, catching its output and exit status.
#pragma once

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct ProgramOutput {
  std::string out;
  std::string err;
  int status = -1;  // exit status, or -1 when it did not exit normally
};

inline std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How one run is set up. Standard output and error go to files in outputDir.
struct ProgramRun {
  std::vector<std::string> argv;  // the program first
  std::string input = "/dev/null";  // file read as standard input
  std::string outputDir;
  std::string home;              // the HOME the program sees
  std::string workingDir;        // empty: the test's own
  std::string path;              // empty: the test's own PATH
};

inline ProgramOutput runProgram(ProgramRun run) {
  std::vector<char*> argv;
  for (std::string& a : run.argv) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string out = run.outputDir + "/stdout.txt", err = run.outputDir + "/stderr.txt";
  fflush(stdout);
  pid_t child = fork();
  if (child == 0) {
    int fdIn = open(run.input.c_str(), O_RDONLY), fdOut = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
        fdErr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fdIn, 0);
    dup2(fdOut, 1);
    dup2(fdErr, 2);
    if (!run.workingDir.empty() && chdir(run.workingDir.c_str()) != 0) _exit(126);
    setenv("HOME", run.home.c_str(), 1);
    if (!run.path.empty()) setenv("PATH", run.path.c_str(), 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ProgramOutput result;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.out = readWholeFile(out);
  result.err = readWholeFile(err);
  return result;
}

// Every start-up of a simulator logs the neuron classes its experiment
// definition loaded and, once per process, the classes it removed for want of
// an implementation. Tests of other output drop the first such lines.
inline std::string withoutNeuronClassReports(std::string out) {
  for (const char* start : {"Simulator.loadexpdefneurons: Expdef Neuro classes: ",
                            "NeuroFactory.removeUninmplemented: Removed Neuro classes: "}) {
    size_t at = out.find(start);
    if (at == std::string::npos || (at > 0 && out[at - 1] != '\n')) continue;
    size_t end = out.find('\n', at);
    out.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
  }
  return out;
}
