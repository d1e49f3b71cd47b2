// foundation/platform/process_paths.h - where the running program and its user live: executable path, home directory.
#pragma once

#include <string>

// The target of a symbolic link. Empty when the link cannot be read or its
// target is 1600 bytes or longer (buffers of 100, 200, ... 1600 bytes are tried).
std::string readSymbolicLink(const char* path);
// Full path of the running executable (the target of /proc/self/exe); empty when unknown.
std::string getExecutablePath();
// The value of HOME; "." when it is not set.
std::string getHomeDirectory();
