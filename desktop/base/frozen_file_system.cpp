// desktop/base/frozen_file_system.cpp - lookups in the built-in table.
#include "desktop/base/frozen_file_system.h"

#include "desktop/base/frozen_dir.h"
#include "desktop/base/mem_file.h"
#include <cstring>

int FrozenFileSystem::lookup(const char* path) const {
  if (strncmp(path, prefix.c_str(), prefix.size()) != 0) return -1;
  const char* rest = path + prefix.size();
  for (int k = 0; entries[k].name; k++)
    if (frozenEntryName(entries, k) == rest) return k;
  return -1;
}

VirtFILE* FrozenFileSystem::Vfopen(const char* path, const char* mode) {
  int found = lookup(path);
  if (found >= 0) return new MemFILE(path, entries[found]);
  return ChainFileSystem::Vfopen(path, mode);
}

bool FrozenFileSystem::Vfexists(const char* path) {
  return lookup(path) >= 0 || ChainFileSystem::Vfexists(path);
}

VirtDIR* FrozenFileSystem::internalopendir(const char* path) {
  std::string directory = path;
  if (directory == ".") directory.clear();
  else {
    if (directory.compare(0, prefix.size(), prefix) != 0) return nullptr;
    directory.erase(0, prefix.size());
  }
  if (!directory.empty() && directory.back() == '/') directory.pop_back();
  int first = frozenFindInDirectory(entries, directory, 0);
  if (first < 0) return nullptr;
  return new FrozenDIR(entries, directory, first);
}

FrozenFileSystem& builtInFileSystem() {
  static FrozenFileSystem files(builtInFiles);
  return files;
}
