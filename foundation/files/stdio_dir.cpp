// foundation/files/stdio_dir.cpp - StdioDIR.
#include "foundation/files/stdio_dir.h"

// Reads entries with POSIX readdir and closes the stream on destruction.
StdioDIR::~StdioDIR() {
  if (dir) ::closedir(dir);
}

dirent* StdioDIR::Vreaddir() { return ::readdir(dir); }
