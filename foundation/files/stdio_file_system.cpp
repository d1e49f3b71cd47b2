// foundation/files/stdio_file_system.cpp - StdioFileSystem, the operating system's own files and directories.
#include "foundation/files/stdio_file_system.h"

#include "foundation/files/stdio_files.h"
#include "foundation/files/stdio_dir.h"
#include "foundation/files/stdio_file.h"
#include <cstdio>
#include <dirent.h>
#include <unistd.h>

// Forwards each request to the C library or POSIX, mostly through the helpers in stdio_files, and
// turns failure into null or false without logging. An open handle is wrapped in a StdioFILE or
// StdioDIR object that the caller receives. Vmkdirs is inherited and comes back to Vdirexists and
// Vmkdir here.
VirtFILE* StdioFileSystem::Vfopen(const char* path, const char* mode) {
  if (!path || !mode)
    return nullptr;
  FILE* file = fopen(path, mode);
  return file ? new StdioFILE(file, path) : nullptr;
}

bool StdioFileSystem::Vfexists(const char* path) {
  return fileExists(path);
}

VirtDIR* StdioFileSystem::Vopendir(const char* path) {
  if (!path)
    return nullptr;
  DIR* dir = opendir(path);
  return dir ? new StdioDIR(dir) : nullptr;
}

// Also false when the directory exists already, because mkdir then fails.
bool StdioFileSystem::Vmkdir(const char* path) {
  return makeDirectory(path);
}

bool StdioFileSystem::Vdirexists(const char* path, bool writable) {
  return directoryExists(path, writable);
}

bool StdioFileSystem::Vrename(const char* from, const char* to) {
  return from && to && ::rename(from, to) == 0;
}

bool StdioFileSystem::Vremove(const char* path) {
  return path && removeFile(path);
}

// Unlike rename, link refuses a newPath that exists.
bool StdioFileSystem::Vlink(const char* existing, const char* newPath) {
  return existing && newPath && ::link(existing, newPath) == 0;
}
