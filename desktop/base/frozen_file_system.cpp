// desktop/base/frozen_file_system.cpp - lookups in the built-in table.
#include "desktop/base/frozen_file_system.h"

#include "desktop/base/frozen_dir.h"
#include "desktop/base/frozen_scramble.h"
#include "desktop/base/mem_file.h"
#include <cstring>

std::string FrozenFileSystem::entryName(int position) const {
  std::string name;
  const uint8_t* stored = entries[position].name;
  for (size_t i = 0;; i++) {
    char c = char(frozen::nameByte(stored[i], size_t(position), i));
    if (c == 0) return name;
    name += c;
  }
}

int FrozenFileSystem::lookup(const char* path) const {
  if (strncmp(path, prefix.c_str(), prefix.size()) != 0) return -1;
  const char* rest = path + prefix.size();
  for (int k = 0; entries[k].name; k++)
    if (entryName(k) == rest) return k;
  return -1;
}

int FrozenFileSystem::findInDirectory(const std::string& directory, int from) const {
  for (int k = from; entries[k].name; k++) {
    if (directory.empty()) return k;
    std::string name = entryName(k);
    if (name.size() > directory.size() && name.compare(0, directory.size(), directory) == 0 &&
        name[directory.size()] == '/')
      return k;
  }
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
  int first = findInDirectory(directory, 0);
  if (first < 0) return nullptr;
  return new FrozenDIR(*this, directory, first);
}

FrozenFileSystem& builtInFileSystem() {
  static FrozenFileSystem files(builtInFiles);
  return files;
}
