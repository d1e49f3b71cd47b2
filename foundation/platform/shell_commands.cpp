// foundation/platform/shell_commands.cpp - running the program's own fixed shell commands.
#include "foundation/platform/shell_commands.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

// Runs shell commands, through popen when their output is wanted and through system when only
// success matters. Availability answers are cached per name, so a repeated question starts no
// shell.
std::string getCommandOutput(const char* command) {
  std::string output;
  FILE* pipe = popen(command, "r");
  if (!pipe)
    return output;
  char chunk[1000];
  size_t n;
  while ((n = fread(chunk, 1, sizeof(chunk), pipe)) > 0)
    output.append(chunk, n);
  pclose(pipe);
  return output;
}

// 'text' as a single-quoted shell word: every ' becomes '\''.
static std::string shellQuote(const char* text) {
  std::string quoted = "'";
  for (const char* p = text; *p; p++) {
    // A quote cannot be escaped inside single quotes, so the word is closed and reopened around
    // it: it's becomes 'it'\''s'.
    if (*p == '\'')
      quoted += "'\\''";
    else
      quoted += *p;
  }
  quoted += "'";
  return quoted;
}

bool isCommandAvailable(const char* name, const char* warning) {
  static std::mutex mutex;
  static std::map<std::string, bool> answers;
  // Held while the shell runs too, so threads asking for the same new name get one run and one
  // warning.
  std::lock_guard<std::mutex> lock(mutex);
  auto known = answers.find(name);
  if (known != answers.end())
    return known->second;
  std::string command = "which " + shellQuote(name) + " >/dev/null";
  bool available = system(command.c_str()) == 0;
  answers[name] = available;
  if (!available)
    fprintf(stderr, "%s\n", warning);
  return available;
}
