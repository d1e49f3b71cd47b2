// foundation/files/string_file_system.cpp - StringFileSystem: "string://TEXT" opened for reading is a file holding TEXT.
#include "foundation/files/string_file_system.h"

#include "foundation/files/string_file.h"
#include <cstring>

static const char stringPrefix[] = "string://";
static const size_t stringPrefixLength = sizeof(stringPrefix) - 1;

bool isStringFileName(const char* name) {
  return name && strncmp(name, stringPrefix, stringPrefixLength) == 0;
}

VirtFILE* StringFileSystem::Vfopen(const char* path, const char* mode) {
  if (mode && mode[0] == 'r' && isStringFileName(path))
    return new StringFILE2(path + stringPrefixLength);
  return ChainFileSystem::Vfopen(path, mode);
}
