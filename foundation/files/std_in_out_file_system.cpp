// foundation/files/std_in_out_file_system.cpp - StdInOutFileSystem: the name "-" is standard input (reading) or output.
#include "foundation/files/std_in_out_file_system.h"

#include "foundation/files/stdio_file.h"
#include <cstring>

bool isStdInOutName(const char* name) {
  return name && strcmp(name, "-") == 0;
}

VirtFILE* StdInOutFileSystem::Vfopen(const char* path, const char* mode) {
  if (isStdInOutName(path))
    return new StdioFILEDontClose(mode && mode[0] == 'r' ? stdin : stdout, "");
  return ChainFileSystem::Vfopen(path, mode);
}
