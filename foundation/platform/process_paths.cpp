// foundation/platform/process_paths.cpp - where the running program and its user live: executable path, home directory.
#include "foundation/platform/process_paths.h"

#include <cstdlib>
#include <unistd.h>
#include <vector>

std::string readSymbolicLink(const char* path) {
  // readlink does not say whether the target was cut, so a full buffer means "try bigger".
  size_t size = 100;
  for (int attempt = 0; attempt < 5; attempt++, size *= 2) {
    std::vector<char> buffer(size);
    ssize_t length = readlink(path, buffer.data(), size);
    if (length < 0)
      return std::string();
    if (static_cast<size_t>(length) < size)
      return std::string(buffer.data(), static_cast<size_t>(length));
  }
  return std::string();
}

std::string getExecutablePath() {
  return readSymbolicLink("/proc/self/exe");
}

std::string getHomeDirectory() {
  const char* home = getenv("HOME");
  return home ? std::string(home) : std::string(".");
}
